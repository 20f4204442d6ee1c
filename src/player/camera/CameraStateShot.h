#pragma once
#include "platform/data/AssetRef.h"
#include "platform/data/FieldVisitor.h"
#include "platform/scene/Behaviour.h"
#include "player/camera/CameraState.h"

namespace player {

// A camera state shown on cue from data: Show changes the rig to _state; Release (or, with a
// _holdTime above 0, that many seconds of game time after Show) goes back to the first state,
// unless another state has been taken meanwhile.
class CameraStateShot : public platform::Behaviour {
  PT_REFLECT(player, CameraStateShot)

 public:
  void Show();
  void Release();
  bool IsShowing() const { return _showing; }

  void Update() override;
  void Fields(platform::FieldVisitor& v) override {
    v.Field("_state", _state);
    v.Field("_holdTime", _holdTime);
  }

 private:
  platform::AssetRef<CameraState> _state;
  float _holdTime = 0.f;
  float _elapsed = 0.f;
  bool _showing = false;
};

}  // namespace player
