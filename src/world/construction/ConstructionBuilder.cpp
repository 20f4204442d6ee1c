/*
 * Keeps a building's elements in building order and swaps them for the finished result once all
 * are filled. Setup collects the elements from the holder's children; the fill and clear calls
 * change their state and end in UpdateVisual, which picks what is seen from that state. With a
 * house attached, the house stands for the finished building and the separate full visual stays
 * hidden. An element reference may resolve to null; the loops skip it, but it still takes up an
 * index.
 */
#include "world/construction/ConstructionBuilder.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "world/stages/SaveManager.h"

namespace world {

ConstructionBuilder::ConstructionBuilder(platform::Transform* holder) {
  Reset();
  SetupConstructionElementsByHolder(holder);
}

// The attached house and the full visual are kept; only the elements, the holder and the setup
// flag go back to their first state.
void ConstructionBuilder::Reset() {
  _construction = Construction{};
  holderTrans = nullptr;
  isSetuped = false;
}

// Nothing here empties the list from an earlier holder; Reset does that. A null holder leaves
// isSetuped as it was, and the two counted calls do nothing until it is true.
void ConstructionBuilder::SetupConstructionElementsByHolder(platform::Transform* holder) {
  holderTrans = platform::Ref<platform::Transform>(holder);
  if (!holder) return;
  for (platform::Transform* child : holder->children()) {
    auto* element = child->gameObject()->GetComponent<ConstructableBuildingElement>();
    if (!element) {
      platform::Log::Warning("construction element '" + holder->gameObject()->name + "/" + child->gameObject()->name +
                             "' has no ConstructableBuildingElement; skipped");
      // A skipped child takes no index: when the middle one of three is skipped, the third child
      // becomes element 1.
      continue;
    }
    _construction.AddBuildingElement(element);
  }
  isSetuped = true;
}

// There is no range check, so callers keep index between 0 and GetElementsCount() - 1.
ConstructableBuildingElement* ConstructionBuilder::At(int index) const {
  return _construction.constructableBuildingElements[static_cast<std::size_t>(index)].Get();
}

void ConstructionBuilder::FillNextElementsInCount(int count) {
  if (!isSetuped) return;
  const int size = _construction.GetElementsCount();
  int first = -1;
  for (int i = 0; i < size && first < 0; ++i)
    if (ConstructableBuildingElement* e = At(i); e && !e->GetIsFilled()) first = i;
  if (first < 0) return;
  // The window counts slots, not changes: with 0, 1 and 3 of five filled and count 2, first is 2
  // and slots 2 and 3 are covered, so one element changes.
  for (int i = first; i < size && i < first + count; ++i)
    if (ConstructableBuildingElement* e = At(i)) e->Fill();
  UpdateVisual();
}

void ConstructionBuilder::ClearElementsInCount(int count) {
  if (!isSetuped) return;
  const int size = _construction.GetElementsCount();
  // The search ends at index 1, so 0 stands both for "only the first is filled" and for "none is".
  // With all five filled and count 2, last is 4 and slots 4 and 3 are cleared.
  int last = 0;
  for (int i = size - 1; i >= 1; --i) {
    if (ConstructableBuildingElement* e = At(i); e && e->GetIsFilled()) {
      last = i;
      break;
    }
  }
  for (int i = last; i >= 0 && i > last - count; --i)
    if (ConstructableBuildingElement* e = At(i)) e->Clear();
  UpdateVisual();
}

void ConstructionBuilder::FillAllElements() {
  for (const auto& ref : _construction.constructableBuildingElements)
    if (ConstructableBuildingElement* e = ref.Get()) e->Fill();
  UpdateVisual();
}

void ConstructionBuilder::ClearAllElements() {
  for (const auto& ref : _construction.constructableBuildingElements)
    if (ConstructableBuildingElement* e = ref.Get()) e->Clear();
  UpdateVisual();
}

void ConstructionBuilder::UpdateVisual() {
  House* house = fullConstructionHouse.Get();
  if (house) HideFullConstructionVisual();
  // A building of no elements counts as full, so it too opens the house or shows the visual.
  if (_construction.GetIsFullFilled()) {
    if (house)
      UnlockFullConstructionHouse();
    else
      ShowFullConstructionVisual();
    for (const auto& ref : _construction.constructableBuildingElements)
      if (ConstructableBuildingElement* e = ref.Get()) e->HideInnerObjects(true);
    return;
  }
  if (house)
    house->Lock();
  else
    HideFullConstructionVisual();
  ShowFilledElements();
  HideUnfilledElements();
}

void ConstructionBuilder::ShowFilledElements() {
  for (const auto& ref : _construction.constructableBuildingElements)
    if (ConstructableBuildingElement* e = ref.Get(); e && e->GetIsFilled()) e->ShowInnerObjects(true);
}

void ConstructionBuilder::HideUnfilledElements() {
  for (const auto& ref : _construction.constructableBuildingElements)
    if (ConstructableBuildingElement* e = ref.Get(); e && !e->GetIsFilled()) e->HideInnerObjects(true);
}

void ConstructionBuilder::ShowAllElements() {
  for (const auto& ref : _construction.constructableBuildingElements)
    if (ConstructableBuildingElement* e = ref.Get()) e->ShowInnerObjects(true);
}

void ConstructionBuilder::HideAllElements() {
  for (const auto& ref : _construction.constructableBuildingElements)
    if (ConstructableBuildingElement* e = ref.Get()) e->HideInnerObjects(true);
}

void ConstructionBuilder::SetFullConstructionVisualTransform(platform::Transform* visualTrans) {
  fullConstructionVisualTrans = platform::Ref<platform::Transform>(visualTrans);
}

void ConstructionBuilder::SetFullConstructionHouse(House* house) {
  fullConstructionHouse = platform::Ref<House>(house);
}

void ConstructionBuilder::UnlockFullConstructionHouse() {
  House* house = fullConstructionHouse.Get();
  if (!house) return;
  const platform::Vec3 at = house->transform()->position();
  const platform::Transform* holder = holderTrans.Get();
  const float height = holder ? holder->position().y : at.y;
  const platform::Ref<House> settling(house);
  house->Unlock(
      [settling] {
        if (House* h = settling.Get()) h->transform()->SetLocalPosition(platform::Vec3(0.f));
      },
      platform::Vec3(at.x, height, at.z), false);
  // This must follow Unlock: the house pays its residents only while it is not yet saved as
  // unlocked.
  if (SaveManager* saves = SaveManager::Instance()) saves->SaveUnlockedHouse(house->gameObject());
}

void ConstructionBuilder::LockFullConstructionHouse() {
  if (House* house = fullConstructionHouse.Get()) house->Lock();
}

void ConstructionBuilder::ShowFullConstructionVisual() {
  if (platform::Transform* visual = fullConstructionVisualTrans.Get()) visual->gameObject()->SetActive(true);
}

void ConstructionBuilder::HideFullConstructionVisual() {
  if (platform::Transform* visual = fullConstructionVisualTrans.Get()) visual->gameObject()->SetActive(false);
}

}  // namespace world
