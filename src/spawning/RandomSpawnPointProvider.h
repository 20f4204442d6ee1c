#pragma once
#include <vector>

#include "platform/data/Poly.h"
#include "platform/scene/RefCodec.h"
#include "spawning/IPositionCondition.h"
#include "spawning/SpawnParameterProvider.h"

namespace spawning {

// A random point of the list (its rotation ignored) with a random rotation. With a condition,
// draws again while the draw fails it, at most _maxSearchesCount more times; it never refuses,
// so the last draw is used even when it fails the condition too.
class RandomSpawnPointProvider : public SpawnParameterProvider {
  PT_REFLECT(spawning, RandomSpawnPointProvider)

 public:
  struct EulerAnglesLimits {
    float X = 0.f;
    float Y = 0.f;
    float Z = 0.f;
    void Fields(platform::FieldVisitor& v) {
      v.Field("X", X);
      v.Field("Y", Y);
      v.Field("Z", Z);
    }
  };

  bool TryGetParameters(SpawnParameters& parameters) override;
  SpawnParameters GetParameters() override;
  // Euler angles drawn in the order X, Y, Z, each in [min, max] of its axis, applied Z, X, Y.
  platform::Quat GetRotation() const;

  std::vector<platform::Ref<platform::Transform>>& points() { return _points; }
  platform::Poly<IPositionCondition>& positionCondition() { return _positionCondition; }
  void SetMaxSearchesCount(int count) { _maxSearchesCount = count; }
  void SetAngleLimits(EulerAnglesLimits min, EulerAnglesLimits max) {
    _minAngles = min;
    _maxAngles = max;
  }

  void Fields(platform::FieldVisitor& v) override {
    v.Field("_points", _points);
    v.Field("_positionCondition", _positionCondition);
    v.Field("_maxSearchesCount", _maxSearchesCount);
    v.Field("_minAngles", _minAngles);
    v.Field("_maxAngles", _maxAngles);
  }

 private:
  std::vector<platform::Ref<platform::Transform>> _points;
  platform::Poly<IPositionCondition> _positionCondition;
  int _maxSearchesCount = 10;
  EulerAnglesLimits _minAngles;
  EulerAnglesLimits _maxAngles;
};

}  // namespace spawning
