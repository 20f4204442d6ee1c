#pragma once
#include "platform/data/FieldVisitor.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"

namespace player {

// Turns the camera rig about the vertical axis towards a point, keeping its pitch and roll.
// _speed is how many 1/60 s steps a turn roughly takes: each step closes 1/_speed of the angle
// left, the same path at any frame rate.
class CameraRotator : public platform::Behaviour {
  PT_REFLECT(player, CameraRotator)

 public:
  void RotateTowards(platform::Vec3 point);

  void Fields(platform::FieldVisitor& v) override { v.Field("_speed", _speed); }

 private:
  float _speed = 10.f;
};

}  // namespace player
