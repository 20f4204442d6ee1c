#pragma once
#include "platform/math/Math.h"

namespace player {

// Maps a direction onto the world axes a mover may use: a per-axis mask, (1, 1, 1) by default.
class DirectedMovement {
 public:
  DirectedMovement() = default;
  explicit DirectedMovement(platform::Vec3 availableDirections) : _availableDirections(availableDirections) {}

  // A joystick direction: x goes to world x, y to world z; world y is 0.
  platform::Vec3 PrepareDirection(platform::Vec2 d) { return Store(platform::Vec3(d.x, 0.f, d.y)); }
  platform::Vec3 PrepareDirection(float x, float y, float z) { return Store(platform::Vec3(x, y, z)); }
  platform::Vec3 PrepareDirection(platform::Vec3 v) { return Store(v); }

  platform::Vec3 PreparedDirection() const { return _preparedDirection; }

 private:
  platform::Vec3 Store(platform::Vec3 v) {
    _preparedDirection = _availableDirections * v;
    return _preparedDirection;
  }

  platform::Vec3 _availableDirections{1.f, 1.f, 1.f};
  platform::Vec3 _preparedDirection{0.f};
};

}  // namespace player
