#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "world/stages/ProcScaleChanger.h"

namespace world {

// One step of a building: its direct children are the parts shown once it is filled.
class ConstructableBuildingElement : public platform::Behaviour {
  PT_REFLECT(world, ConstructableBuildingElement)

 public:
  platform::Ref<ProcScaleChanger> procScaleChanger;
  bool isFilled = false;

  void Fill() { isFilled = true; }
  void Clear() { isFilled = false; }
  bool GetIsFilled() const { return isFilled; }
  // Activates the parts; with the flag the element scales up from nothing if it was hidden.
  void ShowInnerObjects(bool isWithProcAnimation);
  // Deactivates the parts; with the flag the element also scales down to nothing.
  void HideInnerObjects(bool isWithProcAnimation);

  void Fields(platform::FieldVisitor& v) override;
};

}  // namespace world
