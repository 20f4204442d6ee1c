#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"

namespace tweening {

// Turns a list of scene points into positions: as they stand, in order.
class PathProvider : public platform::Behaviour {
  PT_REFLECT(tweening, PathProvider)

 public:
  virtual void Prepare();
  const std::vector<platform::Ref<platform::Transform>>& Path() const { return _path; }
  void SetPath(std::vector<platform::Ref<platform::Transform>> path) { _path = std::move(path); }
  const std::vector<platform::Vec3>& Positions() const { return _positions; }

  void Fields(platform::FieldVisitor& v) override { v.Field("Path", _path); }

 protected:
  std::vector<platform::Vec3> PathPoints() const;
  std::vector<platform::Vec3> _positions;

 private:
  std::vector<platform::Ref<platform::Transform>> _path;
};

// A smooth closed curve through (near) the points: the loop is cut into pieces of `_segmentSize`
// and smoothed as one Bézier curve of degree `_smoothing` times the number of pieces.
class CurvePathProvider : public PathProvider {
  PT_REFLECT(tweening, CurvePathProvider)

 public:
  void Prepare() override;
  void SetShape(float smoothing, float segmentSize) {
    _smoothing = smoothing;
    _segmentSize = segmentSize;
  }

  // The closed loop cut into pieces, last piece first.
  static std::vector<platform::Vec3> Expand(const std::vector<platform::Vec3>& points, float segmentSize);
  // k = m × round(max(s, 1)) points of the Bézier curve with the m points as controls.
  static std::vector<platform::Vec3> SmoothCurve(const std::vector<platform::Vec3>& points, float smoothing);

  void Fields(platform::FieldVisitor& v) override;

 private:
  float _smoothing = 0.1f;
  float _segmentSize = 0.1f;
};

}  // namespace tweening
