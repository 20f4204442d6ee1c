/*
 * Switches an element's parts on and off, with an optional scale animation. The isFilled flag is
 * not touched by this, so a caller changes it separately through Fill or Clear.
 */
#include "world/construction/ConstructableBuildingElement.h"

#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace world {

void ConstructableBuildingElement::ShowInnerObjects(bool isWithProcAnimation) {
  for (platform::Transform* part : transform()->children()) part->gameObject()->SetActive(true);
  // Without a scaler the flag has no effect: the parts just appear.
  if (ProcScaleChanger* scaler = procScaleChanger.Get(); scaler && isWithProcAnimation) scaler->ShowSmoothly();
}

void ConstructableBuildingElement::HideInnerObjects(bool isWithProcAnimation) {
  for (platform::Transform* part : transform()->children()) part->gameObject()->SetActive(false);
  if (ProcScaleChanger* scaler = procScaleChanger.Get(); scaler && isWithProcAnimation) scaler->HideSmoothly();
}

void ConstructableBuildingElement::Fields(platform::FieldVisitor& v) {
  v.Field("procScaleChanger", procScaleChanger);
  v.Field("isFilled", isFilled);
}

}  // namespace world
