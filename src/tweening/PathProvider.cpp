/*
 * Turns scene points into a list of positions. The plain provider copies the points, while the
 * curve provider cuts the closed loop into pieces and uses them as the controls of one Bézier
 * curve. The result is a snapshot taken by Prepare and does not follow points that move later.
 */
#include "tweening/PathProvider.h"

#include <algorithm>
#include <cmath>

namespace tweening {

std::vector<platform::Vec3> PathProvider::PathPoints() const {
  std::vector<platform::Vec3> points;
  points.reserve(_path.size());
  // References that no longer resolve are skipped, so the result can be shorter than Path.
  for (const auto& point : _path)
    if (platform::Transform* t = point.Get()) points.push_back(t->position());
  return points;
}

void PathProvider::Prepare() { _positions = PathPoints(); }

void CurvePathProvider::Prepare() { _positions = SmoothCurve(Expand(PathPoints(), _segmentSize), _smoothing); }

std::vector<platform::Vec3> CurvePathProvider::Expand(const std::vector<platform::Vec3>& points, float segmentSize) {
  std::vector<platform::Vec3> added;
  if (!(segmentSize > 0.f)) return added;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const platform::Vec3 a = points[i];
    const platform::Vec3 b = points[(i + 1) % points.size()];
    // A side of length 1 with size 0.3 gives n = 3: points at 0, 1/3 and 2/3, the far corner
    // coming from the next side. A side shorter than the size adds nothing, not even its corner.
    const int n = static_cast<int>(std::floor(glm::distance(a, b) / segmentSize));
    for (int j = 0; j < n; ++j) added.push_back(a + (static_cast<float>(j) / static_cast<float>(n)) * (b - a));
  }
  std::reverse(added.begin(), added.end());
  return added;
}

std::vector<platform::Vec3> CurvePathProvider::SmoothCurve(const std::vector<platform::Vec3>& points, float smoothing) {
  std::vector<platform::Vec3> curve;
  if (points.empty()) return curve;
  const std::size_t m = points.size();
  // Smoothing 2.5 rounds to 3, so 4 controls give 12 samples; below 1.5 there is one sample per
  // control.
  const std::size_t k = m * static_cast<std::size_t>(std::lround(std::max(smoothing, 1.f)));
  const std::size_t last = k - 1;
  curve.reserve(k);
  std::vector<platform::Vec3> work(m);
  for (std::size_t p = 0; p <= last; ++p) {
    const float t = last == 0 ? 0.f : static_cast<float>(p) / static_cast<float>(last);
    std::copy(points.begin(), points.end(), work.begin());
    // De Casteljau's scheme: each pass blends neighbours in place until one point is left, which
    // is why work is refilled for every sample. Controls 0, 10, 0 at t = 0.5 become 5, 5 and then
    // 5.
    for (std::size_t j = m - 1; j >= 1; --j)
      for (std::size_t i = 0; i < j; ++i) work[i] = (1.f - t) * work[i] + t * work[i + 1];
    curve.push_back(work[0]);
  }
  // Collected last-in-first-out: reversed, the curve runs the way of the expanded points, which is
  // itself reversed, so it runs the way of Path.
  std::reverse(curve.begin(), curve.end());
  return curve;
}

void CurvePathProvider::Fields(platform::FieldVisitor& v) {
  PathProvider::Fields(v);
  v.Field("_smoothing", _smoothing);
  v.Field("_segmentSize", _segmentSize);
}

}  // namespace tweening
