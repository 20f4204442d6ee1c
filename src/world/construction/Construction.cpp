/*
 * Keeps a building's elements in the order they were added and answers questions about which are
 * filled. It reads each element's own flag and stores no counts, so a change made through Fill or
 * Clear shows at once.
 */
#include "world/construction/Construction.h"

namespace world {

void Construction::AddBuildingElement(ConstructableBuildingElement* buildingElement) {
  if (buildingElement) constructableBuildingElements.emplace_back(buildingElement);
}

ConstructableBuildingElement* Construction::GetLastFilledBuildingElement() const {
  for (std::size_t i = constructableBuildingElements.size(); i > 1; --i) {
    ConstructableBuildingElement* element = constructableBuildingElements[i - 1].Get();
    if (element && element->GetIsFilled()) return element;
  }
  return nullptr;
}

// Searches from the front: with the first two of four filled it returns the third, and null when
// none is left to fill.
ConstructableBuildingElement* Construction::GetLastNotFilledBuildingElement() const {
  for (const auto& ref : constructableBuildingElements)
    if (ConstructableBuildingElement* element = ref.Get(); element && !element->GetIsFilled()) return element;
  return nullptr;
}

// An element whose Ref gives null counts neither here nor as filled, so the two counts can add up
// to less than the list.
int Construction::GetEmptyElementsCount() const {
  int count = 0;
  for (const auto& ref : constructableBuildingElements)
    if (const ConstructableBuildingElement* element = ref.Get(); element && !element->GetIsFilled()) ++count;
  return count;
}

int Construction::GetFilledElementsCount() const {
  int count = 0;
  for (const auto& ref : constructableBuildingElements)
    if (const ConstructableBuildingElement* element = ref.Get(); element && element->GetIsFilled()) ++count;
  return count;
}

}  // namespace world
