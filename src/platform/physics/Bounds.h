/*
 * Stores a box as centre and half size and derives its corners at each query; both tests compare
 * inclusively.
 */
#pragma once
#include "platform/math/Math.h"

namespace platform {

// An axis-aligned box in world space.
struct Bounds {
  Vec3 center{0.f};
  Vec3 extents{0.f};  // half the size

  Vec3 size() const { return extents * 2.f; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  bool Contains(Vec3 p) const {
    const Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // The boxes must overlap on all three axes; ranges 0 to 1 and 1 to 2 count, since touching is
  // enough.
  bool Intersects(const Bounds& o) const {
    const Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
  }
};

}  // namespace platform
