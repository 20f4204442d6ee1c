#pragma once
#include <functional>

#include "platform/data/FieldVisitor.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"

namespace player {

// Moves the camera rig. Smoothing is a share of the remaining distance per 1/60 s, applied so
// that the path is the same however the time is cut into updates. An axis whose factor in
// _availableDirections is 0 stays where it is.
class CameraMover : public platform::Behaviour {
  PT_REFLECT(player, CameraMover)

 public:
  // The share of a gap closed in `time` seconds at `speed` per 1/60 s (speed clamped to 0..1).
  static float SmoothFraction(float speed, float time);

  // Per-axis _availableDirections × movement.
  platform::Vec3 GetTargetPosition(platform::Vec3 movement) const;
  // Closes the share of the way to the masked target that `speed` gives over `time`.
  void MoveTowards(platform::Vec3 target, float speed, float time, const std::function<void()>& onComplete);
  // Smooths the followed point (the first call takes it at once) and puts the rig at that point
  // plus `offset`, which is applied as it is: an offset that glides moves the rig with it.
  void Follow(platform::Vec3 point, platform::Vec3 offset, float speed, float time);

  void Fields(platform::FieldVisitor& v) override { v.Field("_availableDirections", _availableDirections); }

 private:
  void PlaceMasked(platform::Vec3 destination);

  platform::Vec3 _availableDirections{1.f, 1.f, 1.f};
  platform::Vec3 _followPoint{0.f};
  bool _hasFollowPoint = false;
};

}  // namespace player
