#pragma once
#include <vector>

#include "platform/data/AssetRef.h"
#include "platform/data/FieldVisitor.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "player/camera/CameraState.h"

namespace player {

struct TransfromState {
  platform::Vec3 position{0.f};
  platform::Quat rotation{1.f, 0.f, 0.f, 0.f};
};

// Runs one of the camera states. A change glides the smoothing, the offset and the camera's
// field of view from where they are to the new state's values over its transitionTime (eased
// in and out), on the time the updates are given; a change in the middle of another starts from
// the values reached so far. The first state is taken at once when the switcher starts.
class CameraStateSwitcher : public platform::Behaviour {
  PT_REFLECT(player, CameraStateSwitcher)

 public:
  CameraState* State() const { return _state.get(); }
  float SmoothSpeed() const { return _smoothSpeed; }
  platform::Vec3 SmoothedOffset() const { return _smoothedOffset; }
  bool IsFreezed() const { return _isFreezed; }
  bool IsTransitioning() const { return _transitioning; }
  const std::vector<platform::AssetRef<CameraState>>& States() const { return _states; }

  // Advances a running change, then, unless frozen, the current state.
  void UpdateState(float delta);
  void SetNextState();
  void SetPreviousState();
  void SetFirstState();
  // Puts the rig back where it stood when the switcher started.
  void ResetStates();
  void Freeze() { _isFreezed = true; }
  void Unfreeze() { _isFreezed = false; }
  void TryChangeState(CameraState* state);
  void InitStates();

  void Start() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Transform* Rig();
  int IndexOfCurrent() const;
  void AdvanceTransition(float delta);
  void ApplyFieldOfView(float fov);

  std::vector<platform::AssetRef<CameraState>> _states;
  platform::AssetRef<CameraState> _state;
  float _smoothSpeed = 0.f;
  platform::Vec3 _smoothedOffset{0.f};
  TransfromState _initialState;
  bool _isFreezed = false;

  bool _transitioning = false;
  float _transitionElapsed = 0.f;
  float _fromSpeed = 0.f;
  platform::Vec3 _fromOffset{0.f};
  float _fromFov = 0.f;
};

}  // namespace player
