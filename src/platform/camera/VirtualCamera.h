#pragma once
#include "platform/camera/CameraState.h"
#include "platform/data/FieldVisitor.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"

namespace platform {

// How a virtual camera's offset is read.
enum class FollowOffsetSpace {
  World = 0,   // fixed world axes: the camera does not swing round when the target turns (default)
  Target = 1,  // the target's local axes: the camera stays behind the target as it turns
};

// A camera placement that a CameraBrain can make live. Each frame (driven by the brain, once
// per frame) it computes its state:
//   body: with `Follow`, the target's position plus `offset`, approached per world axis with
//         `damping` (seconds to close 99% of a gap; 0 = rigid, frame-rate independent); without
//         `Follow`, its own transform's position. Enabled VirtualCameraExtensions on the same
//         object then adjust the position.
//   aim:  with `LookAt`, looking at the target (world up); without, its own transform's rotation.
// The result is written back to its own transform, so the object shows where the camera is.
// After being enabled the first state snaps to the wanted place without damping.
class VirtualCamera : public Behaviour {
  PT_REFLECT(platform, VirtualCamera)

 public:
  Ref<Transform> Follow;
  Ref<Transform> LookAt;
  Vec3 offset{0.f, 0.f, -10.f};
  FollowOffsetSpace offsetSpace = FollowOffsetSpace::World;
  Vec3 damping{1.f, 1.f, 1.f};
  int priority = 10;
  float fieldOfView = 60.f;

  const CameraState& State() const { return _state; }
  // Computes this frame's state (again only after InvalidateState within the same frame).
  void UpdateCameraState(float deltaTime);
  // The next update snaps to the wanted place without damping.
  void InvalidateState() { _valid = false; }
  // The follow target jumped by `delta`: the damped position jumps with it, so the camera keeps
  // its distance instead of gliding after the target.
  void OnTargetObjectWarped(const Transform* target, Vec3 delta);
  // Puts the camera at a pose at once (and its transform); damping goes on from there.
  void ForceCameraPosition(Vec3 position, Quat rotation);

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  CameraState _state;
  bool _valid = false;
  int _updatedFrame = -1;
};

}  // namespace platform
