/*
 * Computes a virtual camera's pose: a damped follow position, adjusted by extensions, then a
 * rotation aimed from that final position. The result is kept as the state, from which the next
 * frame's damping starts, and copied to the transform. A cleared _valid makes the next update
 * snap.
 */
#include "platform/camera/VirtualCamera.h"

#include <cmath>

#include "platform/camera/CameraRegistry.h"
#include "platform/camera/VirtualCameraExtension.h"
#include "platform/core/Guard.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace platform {

namespace {

// ln(0.01): after `damping` seconds 1% of a gap is left.
constexpr float kLogResidual = -4.605170186f;

// The share of the remaining gap closed in `dt`, independent of how time is cut into frames.
float DampFraction(float damping, float dt) {
  // Tested before dt, so zero damping snaps even on a frame with no elapsed time.
  if (!(damping > 0.f)) return 1.f;
  if (!(dt > 0.f)) return 0.f;
  // With damping 1, a 0.5 s step closes 90%; two of them leave 1%, the same as one step of 1 s.
  return 1.f - std::exp(kLogResidual * dt / damping);
}

}  // namespace

void VirtualCamera::UpdateCameraState(float deltaTime) {
  const int frame = Time::frameCount();
  // A second call in the same frame must not damp twice.
  if (_valid && _updatedFrame == frame) return;
  _updatedFrame = frame;

  Transform* self = transform();
  Vec3 position = self->position();
  if (const Transform* follow = Follow.Get()) {
    const Vec3 wanted =
        follow->position() + (offsetSpace == FollowOffsetSpace::Target ? follow->rotation() * offset : offset);
    if (!_valid) {
      position = wanted;
    } else {
      // Starts from the stored state, which includes last frame's extension changes, not from the
      // transform.
      position = _state.position;
      for (int axis = 0; axis < 3; ++axis)
        position[axis] += (wanted[axis] - position[axis]) * DampFraction(damping[axis], deltaTime);
    }
  }
  for (auto& c : gameObject()->components()) {
    auto* extension = dynamic_cast<VirtualCameraExtension*>(c.get());
    if (!extension || !extension->isActiveAndEnabled()) continue;
    // Position goes by reference, so each extension builds on the changes of those before it.
    GuardedLazy([extension] { return extension->DescribeForLog() + " PostBody"; },
                [&] { extension->PostBody(*this, position, deltaTime); });
  }

  Quat rotation = self->rotation();
  if (const Transform* target = LookAt.Get()) {
    const Vec3 direction = target->position() - position;
    // A target almost at the camera gives no usable direction, so the current rotation stays.
    if (glm::length(direction) > 1e-5f) rotation = LookRotation(direction, Vec3Up);
  }
  _state.position = position;
  _state.rotation = rotation;
  _state.fieldOfView = fieldOfView;
  _valid = true;
  self->SetPositionAndRotation(position, rotation);
}

void VirtualCamera::OnTargetObjectWarped(const Transform* target, Vec3 delta) {
  // Without a valid state there is nothing to shift; the next update snaps to the target anyway.
  if (!target || target != Follow.Get() || !_valid) return;
  _state.position += delta;
  transform()->SetPosition(_state.position);
}

void VirtualCamera::ForceCameraPosition(Vec3 position, Quat rotation) {
  _state.position = position;
  _state.rotation = rotation;
  _state.fieldOfView = fieldOfView;
  _valid = true;
  transform()->SetPositionAndRotation(position, rotation);
}

void VirtualCamera::Fields(FieldVisitor& v) {
  v.Field("Follow", Follow);
  v.Field("LookAt", LookAt);
  v.Field("offset", offset);
  v.Field("offsetSpace", offsetSpace);
  v.Field("damping", damping);
  v.Field("priority", priority);
  v.Field("fieldOfView", fieldOfView);
}

void VirtualCamera::OnEnable() {
  // The state may be stale from before it was disabled.
  _valid = false;
  Engine::Current().Service<CameraRegistry>().Add(this);
}

void VirtualCamera::OnDisable() {
  if (auto* registry = Engine::Current().FindService<CameraRegistry>()) registry->Remove(this);
}

}  // namespace platform
