#pragma once

namespace loot {

// Something that turns into currency when sold.
class ISaleable {
 public:
  virtual ~ISaleable() = default;
  virtual int Cost() const = 0;
  virtual void SetCost(int cost) = 0;
  virtual void Sale() = 0;
};

}  // namespace loot
