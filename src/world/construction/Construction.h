#pragma once
#include <vector>

#include "platform/scene/RefCodec.h"
#include "world/construction/ConstructableBuildingElement.h"

namespace world {

// The elements of a building in building order.
class Construction {
 public:
  std::vector<platform::Ref<ConstructableBuildingElement>> constructableBuildingElements;

  void AddBuildingElement(ConstructableBuildingElement* buildingElement);
  // The last filled element, searched from the last down to the second; null when none is.
  ConstructableBuildingElement* GetLastFilledBuildingElement() const;
  // The first element in building order that is not filled; null when all are.
  ConstructableBuildingElement* GetLastNotFilledBuildingElement() const;
  int GetEmptyElementsCount() const;
  int GetFilledElementsCount() const;
  int GetElementsCount() const { return static_cast<int>(constructableBuildingElements.size()); }
  // True also for a building of no elements.
  bool GetIsFullFilled() const { return GetEmptyElementsCount() == 0; }
  bool GetIsEmpty() const { return GetFilledElementsCount() == 0; }
};

}  // namespace world
