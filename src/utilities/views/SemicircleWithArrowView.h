#pragma once
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"
#include "utilities/views/FloatView.h"

namespace utilities {

// A dial: turns an arrow about its local z axis. 0 points it _maximumAngle degrees to one side
// of where it started (counter-clockwise), 1 the same angle to the other side; the x and y angles
// are kept. The start angles are taken when the view is created.
class SemicircleWithArrowView : public DirectionalFloatView {
  PT_REFLECT(utilities, SemicircleWithArrowView)

 public:
  void SetArrow(platform::Transform* arrow);
  void Awake() override;
  void Fields(platform::FieldVisitor& v) override;

 protected:
  void InternalSetValue(float value) override;

 private:
  void TakeInitialAngles();

  platform::Ref<platform::Transform> _arrow;
  float _maximumAngle = 90.f;
  platform::Vec3 _initialAngles{0.f};
  bool _hasInitialAngles = false;
};

}  // namespace utilities
