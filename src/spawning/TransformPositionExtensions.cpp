/*
 * Reads the whole position, overwrites the coordinates given and writes it back with a single set;
 * a null transform is ignored.
 */
#include "spawning/TransformPositionExtensions.h"

namespace spawning {

namespace {
// Edits its own copy: (1, 2, 3) with only y = 5 gives (1, 5, 3). A given 0 still replaces.
platform::Vec3 Replace(platform::Vec3 p, std::optional<float> x, std::optional<float> y, std::optional<float> z) {
  if (x) p.x = *x;
  if (y) p.y = *y;
  if (z) p.z = *z;
  return p;
}
}  // namespace

void TransformPositionExtensions::ChangeLocalPosition(platform::Transform* t, std::optional<float> x,
                                                      std::optional<float> y, std::optional<float> z) {
  if (t) t->SetLocalPosition(Replace(t->localPosition(), x, y, z));
}

void TransformPositionExtensions::ChangePosition(platform::Transform* t, std::optional<float> x, std::optional<float> y,
                                                 std::optional<float> z) {
  if (t) t->SetPosition(Replace(t->position(), x, y, z));
}

}  // namespace spawning
