#pragma once
#include "platform/camera/VirtualCamera.h"
#include "platform/math/Math.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RefCodec.h"

namespace player {

enum class CameraMode : int {
  Transform = 0,    // follow a scene object
  PhysicsBody = 1,  // follow a rigid body
};

// Owner of the follow camera: the one place that says what the camera follows. The target is
// handed to the virtual camera (its own, or the first one on the object or below it).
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

  platform::Transform* TargetTransform() const { return _targetTransform.Get(); }
  platform::Rigidbody* TargetBody() const { return _targetBody.Get(); }
  platform::VirtualCamera* FollowCamera() const { return _virtualCamera.Get(); }

  void Awake() override;
  void Fields(platform::FieldVisitor& v) override;

  static void ResetStatics() { _instance.Reset(); }

 private:
  void UpdateCameraFollow();

  platform::Ref<platform::VirtualCamera> _virtualCamera;
  CameraMode _mode = CameraMode::Transform;
  platform::Ref<platform::Transform> _targetTransform;
  platform::Ref<platform::Rigidbody> _targetBody;
  static platform::Ref<CameraManager> _instance;
};

}  // namespace player
