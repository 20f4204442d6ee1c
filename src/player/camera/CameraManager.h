#pragma once
#include "foundation/events/EventDisposal.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/math/Math.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RefCodec.h"

namespace player {

class CameraHolder;
class CameraStateSwitcher;
class CameraMover;
class CameraRotator;
class CameraAnimator;
class Player;

enum class CameraMode : int {
  Transform = 0,    // follow a scene object; states updated in the late pass of every frame
  PhysicsBody = 1,  // follow a rigid body; states updated in every physics step
};

// The camera rig: says what the camera follows and runs the camera states, which move the rig
// and the camera it carries. It follows the player's character once the player is announced
// (GenerateEnumEM.SetPlayer). While the rig is enabled it alone moves its camera: a CameraBrain
// on that camera is switched off and switched back on when the rig is disabled, so the virtual
// camera follow (which is handed the same target) can take over.
class CameraManager : public platform::Behaviour {
  PT_REFLECT(player, CameraManager)

 public:
  static CameraManager* Instance() { return _instance.Get(); }

  // In PhysicsBody mode an object with a rigid body is followed through its body.
  void SetTarget(platform::GameObject* target);
  // In Transform mode the body's object is followed.
  void SetTarget(platform::Rigidbody* target);
  void SetTargetTransform(platform::Transform* target);
  void SetTargetBody(platform::Rigidbody* target);
  // The followed object's position, else the followed body's, else zero.
  platform::Vec3 GetTargetPosition() const;
  // For `seconds` of game time the states follow `point` instead of the target (a look at a
  // district rising, say): the rig glides there, holds, and glides back to the target.
  void FocusOn(platform::Vec3 point, float seconds);
  bool IsFocusing() const { return _focusLeft > 0.f; }
  // What the states follow: the focus point while focusing, else GetTargetPosition().
  platform::Vec3 FollowPoint() const { return IsFocusing() ? _focusPoint : GetTargetPosition(); }

  platform::Transform* TargetTransform() const { return _targetTransform.Get(); }
  platform::Rigidbody* TargetBody() const { return _targetBody.Get(); }
  platform::VirtualCamera* FollowCamera() const { return _virtualCamera.Get(); }
  CameraHolder* Holder() const { return _holder.Get(); }
  CameraStateSwitcher* States() const { return _stateSwitcher.Get(); }
  CameraMover* Mover() const { return _mover.Get(); }
  CameraRotator* Rotator() const { return _rotator.Get(); }
  CameraAnimator* Animator() const { return _animator.Get(); }

  // Finds the parts among the rig's children (and on the rig) where they are not set.
  void Reset();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void Fields(platform::FieldVisitor& v) override;

  static void ResetStatics() { _instance.Reset(); }

 private:
  bool IsPaused() const;
  void UpdateCameraFollow();
  void OnPlayerAnnounced(Player* player);

  platform::Ref<CameraHolder> _holder;
  platform::Ref<CameraStateSwitcher> _stateSwitcher;
  platform::Ref<CameraMover> _mover;
  platform::Ref<CameraRotator> _rotator;
  platform::Ref<CameraAnimator> _animator;
  CameraMode _mode = CameraMode::Transform;
  platform::Ref<platform::Transform> _targetTransform;
  platform::Ref<platform::Rigidbody> _targetBody;
  platform::Ref<platform::VirtualCamera> _virtualCamera;

  platform::Vec3 _focusPoint{0.f};
  float _focusLeft = 0.f;

  platform::Ref<platform::CameraBrain> _silencedBrain;
  foundation::EventDisposal _disposal;
  static platform::Ref<CameraManager> _instance;
};

}  // namespace player
