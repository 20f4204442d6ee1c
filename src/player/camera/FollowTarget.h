#pragma once
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/data/FieldVisitor.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"

namespace player {

enum class MoveType : int { OnlyZ = 0, ZX = 1, ZY = 2, ZXY = 3, XY = 4, OnlyX = 5, OnlyY = 6 };

// An older standalone follow camera: once the game has started it takes the target's chosen
// coordinates minus the offsets. cameraSpeed is how many frames' time a move takes (up to 1:
// at once); the first child turns towards LookAtTarget about the vertical axis.
class FollowTarget : public platform::Behaviour {
  PT_REFLECT(player, FollowTarget)

 public:
  bool lookAt = false;
  platform::Ref<platform::Transform> LookAtTarget;
  platform::Ref<platform::Transform> target;
  player::MoveType MoveType = player::MoveType::OnlyZ;
  float YOffset = -1.f;
  float XOffset = -1.f;
  float ZOffset = 0.f;
  float cameraSpeed = 0.2f;
  platform::Ref<platform::Camera> inCamera;
  platform::Ref<platform::Animator> endAnimation;

  // Captures the field of view and the start pose of this object, its first child and that
  // child's first child; ClearParameters puts them back.
  void SetParametersATStart();
  void ClearParameters();
  void AAAAASTOP();

  void Awake() override { SetParametersATStart(); }
  void Update() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Vec3 Wanted() const;
  void TurnChild();

  float startFoV = 60.f;
  platform::Vec3 startPosition1{0.f}, startPosition2{0.f}, startPosition3{0.f};
  platform::Quat startRotation1{1.f, 0.f, 0.f, 0.f}, startRotation2{1.f, 0.f, 0.f, 0.f},
      startRotation3{1.f, 0.f, 0.f, 0.f};
};

}  // namespace player
