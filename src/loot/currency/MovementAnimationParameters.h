#pragma once
#include "platform/data/FieldCodecs.h"

namespace loot {

// How pickups fly to the counter: each frame they cover Distance × Speed × frame time of the
// remaining way, and arrive within StopDistance (in x) of the destination, which lies Distance
// along the game camera's ray through the counter.
struct MovementAnimationParameters {
  float Speed = 0.5f;
  float Distance = 10.f;
  float StopDistance = 0.5f;

  void Fields(platform::FieldVisitor& v) {
    v.FieldNotNegative("Speed", Speed);
    v.Field("Distance", Distance);
    v.Field("StopDistance", StopDistance);
  }
};

}  // namespace loot
