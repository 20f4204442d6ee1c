#pragma once
#include "platform/data/FieldVisitor.h"
#include "platform/input/KeyCode.h"
#include "platform/scene/Behaviour.h"

namespace player {

// Steps through the camera states with two keys: E for the next, Q for the previous.
class CameraManagerDebug : public platform::Behaviour {
  PT_REFLECT(player, CameraManagerDebug)

 public:
  void Update() override;
  void Fields(platform::FieldVisitor& v) override {
    v.Field("_nextStateKey", _nextStateKey);
    v.Field("_previousStateKey", _previousStateKey);
  }

 private:
  int _nextStateKey = 'e';
  int _previousStateKey = 'q';
};

// Marks an object that switches cameras; it does nothing by itself.
class CameraSwitcher : public platform::Behaviour {
  PT_REFLECT(player, CameraSwitcher)
};

}  // namespace player
