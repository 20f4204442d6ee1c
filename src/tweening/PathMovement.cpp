/*
 * Maps a tween value from 0 to 1 to a place on a closed loop. OnInit copies the provider's
 * positions and builds a running table of lengths; Update finds the side in that table and
 * interpolates along it. Without points from OnInit, Update leaves the object where it is.
 */
#include "tweening/PathMovement.h"

#include <algorithm>

namespace tweening {

void PathMovement::OnInit() {
  PathProvider* path = _path.Get();
  if (!path) return;
  path->Prepare();
  _points = path->Positions();
  _distances.assign(1, 0.f);
  for (std::size_t i = 0; i < _points.size(); ++i)
    _distances.push_back(_distances.back() + glm::distance(_points[i], _points[(i + 1) % _points.size()]));
}

void PathMovement::Update(float t) {
  if (_points.size() < 2 || _distances.back() <= 0.f) return;
  const float along = std::clamp(t, 0.f, 1.f) * _distances.back();
  const auto it = std::upper_bound(_distances.begin(), _distances.end(), along);
  // A unit square gives the table 0, 1, 2, 3, 4. At t = 0.625, along is 2.5 and the first larger
  // entry is 3, so i = 2 and f = 0.5. At t = 1 the search reaches the end, and the min keeps i on
  // the closing side.
  const std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(it - _distances.begin()), _points.size()) - 1;
  const platform::Vec3 a = _points[i];
  const platform::Vec3 b = _points[(i + 1) % _points.size()];
  const float piece = _distances[i + 1] - _distances[i];
  const float f = piece > 0.f ? (along - _distances[i]) / piece : 0.f;
  Handle()->SetPosition(platform::LerpUnclamped(a, b, f));
  // Height is dropped so the object stays level; a vertical side leaves the rotation as it was.
  const platform::Vec3 heading{b.x - a.x, 0.f, b.z - a.z};
  if (_faceDirection && glm::length(heading) > 1e-4f) Handle()->SetRotation(platform::LookRotation(heading));
}

std::string PathMovement::Problem() const {
  if (!_path) return "its PathMovement has no _path";
  return MotionType::Problem();
}

void PathMovement::Fields(platform::FieldVisitor& v) {
  MotionType::Fields(v);
  v.Field("_path", _path);
  v.Field("_faceDirection", _faceDirection);
}

}  // namespace tweening
