/*
 * Moves its object after a target and can turn the first child towards a second one. Once the game
 * has started, each update builds a wanted position from the axes that MoveType selects, closes a
 * share of the distance to it and then turns the child. Apart from that, it captures the start
 * pose of three levels of the hierarchy and the field of view, so that they can be restored later.
 */
#include "player/camera/FollowTarget.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "foundation/session/GameStateHandler.h"
#include "platform/data/TypeRegistry.h"
#include "platform/time/Time.h"
#include "player/camera/CameraMover.h"
#include "ui/GameLogic.h"

namespace player {

namespace {
platform::Transform* FirstChild(platform::Transform* t) { return t && t->childCount() > 0 ? t->GetChild(0) : nullptr; }
}  // namespace

void FollowTarget::SetParametersATStart() {
  // Without a camera startFoV keeps its default.
  if (const platform::Camera* camera = inCamera.Get()) startFoV = camera->fieldOfView;
  startPosition1 = transform()->position();
  startRotation1 = transform()->rotation();
  if (platform::Transform* child = FirstChild(transform())) {
    // Children are kept in local space, so their pose relative to the parent comes back wherever
    // the root has moved.
    startPosition2 = child->localPosition();
    startRotation2 = child->localRotation();
    if (platform::Transform* grandChild = FirstChild(child)) {
      startPosition3 = grandChild->localPosition();
      startRotation3 = grandChild->localRotation();
    }
  }
}

void FollowTarget::ClearParameters() {
  if (platform::Camera* camera = inCamera.Get()) camera->fieldOfView = startFoV;
  transform()->SetPositionAndRotation(startPosition1, startRotation1);
  if (platform::Transform* child = FirstChild(transform())) {
    child->SetLocalPosition(startPosition2);
    child->SetLocalRotation(startRotation2);
    if (platform::Transform* grandChild = FirstChild(child)) {
      grandChild->SetLocalPosition(startPosition3);
      grandChild->SetLocalRotation(startRotation3);
    }
  }
}

void FollowTarget::AAAAASTOP() {
  if (platform::Animator* animator = endAnimation.Get()) animator->SetEnabled(false);
}

platform::Vec3 FollowTarget::Wanted() const {
  // Starting from the current position means that an axis MoveType leaves out gets no movement in
  // Update.
  platform::Vec3 p = transform()->position();
  const platform::Vec3 t = target->position();
  const bool x =
      MoveType == MoveType::ZX || MoveType == MoveType::ZXY || MoveType == MoveType::XY || MoveType == MoveType::OnlyX;
  const bool y =
      MoveType == MoveType::ZY || MoveType == MoveType::ZXY || MoveType == MoveType::XY || MoveType == MoveType::OnlyY;
  const bool z =
      MoveType == MoveType::OnlyZ || MoveType == MoveType::ZX || MoveType == MoveType::ZY || MoveType == MoveType::ZXY;
  if (!x && !y && !z)
    throw std::runtime_error(DescribeForLog() + ": MoveType " + std::to_string(static_cast<int>(MoveType)) +
                             " is not one of 0..6");
  // Offsets are subtracted, so a negative one puts the camera on the positive side: with YOffset =
  // -1, a target at y = 3 gives y = 4.
  if (x) p.x = t.x - XOffset;
  if (y) p.y = t.y - YOffset;
  if (z) p.z = t.z - ZOffset;
  return p;
}

void FollowTarget::Update() {
  const ui::GameLogic* logic = ui::GameLogic::Instance();
  if (!logic || !logic->States || !logic->States->IsStarted || !target) return;
  const float dt = platform::Time::deltaTime();
  // A cameraSpeed of 4 gives a share of 1 / 4 = 0.25. Values of 1 or less, zero included, give the
  // full share, so there is no division by zero.
  const float share = cameraSpeed > 1.f ? 1.f / cameraSpeed : 1.f;
  const platform::Vec3 p = transform()->position();
  transform()->SetPosition(p + (Wanted() - p) * CameraMover::SmoothFraction(share, dt));
  // The turn comes after the move because the child's world position, from which the direction is
  // measured, moves with this object.
  if (lookAt && LookAtTarget) TurnChild();
}

void FollowTarget::TurnChild() {
  platform::Transform* child = FirstChild(transform());
  if (!child) return;
  const platform::Vec3 d = LookAtTarget->position() - child->position();
  // A target straight above or below gives no heading, so the child keeps its rotation.
  if (std::abs(d.x) < 1e-5f && std::abs(d.z) < 1e-5f) return;
  const platform::Vec3 euler = platform::EulerFromQuat(child->rotation());
  // Pitch and roll are kept and only the yaw is replaced. The angle is measured from +z towards
  // +x: d = (0, 0, 1) gives 0 degrees and d = (1, 0, 0) gives 90.
  const platform::Quat wanted =
      platform::QuatFromEuler(platform::Vec3(euler.x, glm::degrees(std::atan2(d.x, d.z)), euler.z));
  child->SetRotation(
      platform::Slerp(child->rotation(), wanted, CameraMover::SmoothFraction(0.1f, platform::Time::deltaTime())));
}

void FollowTarget::Fields(platform::FieldVisitor& v) {
  v.Field("lookAt", lookAt);
  v.Field("LookAtTarget", LookAtTarget);
  v.Field("target", target);
  v.Field("MoveType", MoveType);
  v.Field("YOffset", YOffset);
  v.Field("XOffset", XOffset);
  v.Field("ZOffset", ZOffset);
  v.Field("cameraSpeed", cameraSpeed);
  v.Field("inCamera", inCamera);
  v.Field("endAnimation", endAnimation);
}

}  // namespace player
