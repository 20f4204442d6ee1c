#pragma once
#include <vector>

#include "tweening/MotionType.h"
#include "tweening/PathProvider.h"

namespace tweening {

// Drives the object round the closed path of a path provider: value 0 and 1 are the first
// position, the way between spread by length; the object faces where it goes. The positions are
// taken (and the provider prepared) once, at init.
class PathMovement : public MotionType {
  PT_REFLECT(tweening, PathMovement)

 public:
  void OnInit() override;
  void Update(float t) override;
  std::string Problem() const override;
  void SetPath(PathProvider* path) { _path = platform::Ref<PathProvider>(path); }
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Ref<PathProvider> _path;
  bool _faceDirection = true;
  std::vector<platform::Vec3> _points;
  std::vector<float> _distances;  // from the first point to each point, and round to it again
};

}  // namespace tweening
