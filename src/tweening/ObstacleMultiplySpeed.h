#pragma once
#include "platform/data/CurveCodec.h"
#include "platform/math/AnimationCurve.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "tweening/DynamicObstacle.h"

namespace tweening {

// Scales the speed of the dynamic obstacle on its object along a curve of physics time.
class ObstacleMultiplySpeed : public platform::Behaviour {
  PT_REFLECT(tweening, ObstacleMultiplySpeed)

 public:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void SetSpeedMultiply(platform::AnimationCurve curve) { _speedMultiply = std::move(curve); }
  void Fields(platform::FieldVisitor& v) override { v.Field("_speedMultiply", _speedMultiply); }

 private:
  platform::AnimationCurve _speedMultiply;
  platform::Ref<DynamicObstacle> _dynamicObstacle;
  float _startSpeed = 0.f;
  float _time = 0.f;
  bool _started = false;
};

}  // namespace tweening
