#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"

namespace spawning {

class SpawnControl;

// Decides when a spawn control spawns.
class SpawnMode : public platform::Behaviour {
 public:
  // Unset, the control on the mode's own object.
  SpawnControl* Control();

  virtual void Begin() = 0;
  virtual void Complete() = 0;
  // Binds Control to the control on the mode's own object.
  virtual void Reset();
  void Init(SpawnControl* control) { SetControl(control); }

  void Fields(platform::FieldVisitor& v) override { v.Field("Control", _control); }

 protected:
  void SetControl(SpawnControl* control);

 private:
  platform::Ref<SpawnControl> _control;
};

}  // namespace spawning
