#pragma once

namespace loot {

// A building that grows by one element for each delivered item.
class IConstructableBuilding {
 public:
  virtual ~IConstructableBuilding() = default;
  virtual void ReceiveConstructionElement() = 0;
};

}  // namespace loot
