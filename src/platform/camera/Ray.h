#pragma once
#include "platform/math/Math.h"

namespace platform {

// A half-line: origin plus a unit direction.
struct Ray {
  Vec3 origin{0.f};
  Vec3 direction{0.f, 0.f, 1.f};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
