#pragma once
#include <cstdint>

namespace loot {

// Something that turns into currency when sold.
class ISaleable {
 public:
  virtual ~ISaleable() = default;
  virtual std::int64_t Cost() const = 0;
  virtual void SetCost(std::int64_t cost) = 0;
  virtual void Sale() = 0;
};

}  // namespace loot
