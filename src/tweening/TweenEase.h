#pragma once
#include "platform/data/FieldCodecs.h"
#include "platform/scene/Object.h"

namespace tweening {

// Shapes the way from start to end; held by motion types as a typed value.
class TweenEase : public platform::Reflected {
 public:
  virtual float Apply(float start, float end, float value) const = 0;
  virtual void Prepare(float speed) {}
};

class LinearEase : public TweenEase {
  PT_REFLECT(tweening, LinearEase)

 public:
  float Apply(float start, float end, float value) const override;
};

// A straight way plus an arc that peaks halfway, its height scaled by the tween's speed.
class ParabolaEase : public TweenEase {
  PT_REFLECT(tweening, ParabolaEase)

 public:
  float Apply(float start, float end, float value) const override;
  void Prepare(float speed) override { _targetArcHeight = _arcHeight * speed; }
  void SetArcHeight(float height) { _arcHeight = height; }
  void Fields(platform::FieldVisitor& v) override {
    v.Field("_arcHeight", _arcHeight);
    v.Field("_targetArcHeight", _targetArcHeight);
  }

 private:
  float _arcHeight = 1.f;
  float _targetArcHeight = 0.f;
};

// A quadratic Bézier whose middle point lies `_bending.x` past the end.
class QuadraticBezierEase : public TweenEase {
  PT_REFLECT(tweening, QuadraticBezierEase)

 public:
  float Apply(float start, float end, float value) const override;
  void SetBending(platform::Vec3 bending) { _bending = bending; }
  void Fields(platform::FieldVisitor& v) override { v.Field("_bending", _bending); }

 private:
  platform::Vec3 _bending{0.f};
};

class BezierUtils {
 public:
  static float GetPointQuadratic(float t, float p0, float p1, float p2);
  static float GetPointCubic(float t, float p0, float p1, float p2, float p3);
};

}  // namespace tweening
