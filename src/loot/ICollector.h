#pragma once

namespace loot {

// Marks the components that collect things a trigger volume offers them.
class ICollector {
 public:
  virtual ~ICollector() = default;
};

}  // namespace loot
