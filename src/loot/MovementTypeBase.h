#pragma once
#include "loot/RecordCodec.h"
#include "platform/math/Math.h"

namespace loot {

// How a flight advances from its start towards a target.
class MovementTypeBase {
 public:
  virtual ~MovementTypeBase() = default;

  float Speed = 5.f;
  platform::Vec3 InitialPosition{0.f};
  float Distance = 0.f;
  float StepScale = 0.f;  // progress per second: speed over the start distance (infinite: at once)
  float Progress = 0.f;

  // A speed that is not above 0 arrives at once, like a start distance of 0.
  void Init(platform::Vec3 from, platform::Vec3 to, float speed);
  virtual void OnInit() = 0;
  // The position after `delta` more seconds, heading for `targetPosition` where it is now.
  virtual platform::Vec3 NextPosition(platform::Vec3 targetPosition, float delta) = 0;

 protected:
  // Advances Progress by delta (a start distance of zero arrives at once).
  float Advance(float delta);
};

// A flight along a parabola whose peak, at mid-flight, is _arcHeight times the start distance
// above the straight line. It lasts start distance / speed whatever the target does meanwhile.
class ParabolaMovement final : public MovementTypeBase {
 public:
  float _arcHeight = 1.f;
  float _targetArcHeight = 0.f;

  void OnInit() override { _targetArcHeight = _arcHeight * Distance; }
  platform::Vec3 NextPosition(platform::Vec3 targetPosition, float delta) override;

  void Fields(platform::FieldVisitor& v) {
    v.Field("Speed", Speed);
    v.Field("_arcHeight", _arcHeight);
  }
};

}  // namespace loot

template <>
struct platform::FieldCodec<loot::ParabolaMovement> : loot::RecordCodec<loot::ParabolaMovement> {};
