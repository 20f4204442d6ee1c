#pragma once
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace utilities {

// A short pop: the target (default: this object) grows to _peak times its own scale and settles
// back over _duration. Pop (bindable from data) started again mid-pop carries on from the size
// reached, without a jump, and every pop ends at the scale the target had before the first one.
// The tween belongs to this component, so killing the tweens of the target leaves it alone.
// _ignoreTimeScale runs it on unscaled time (for interface that is used while the game is paused).
class PopScale : public platform::Behaviour {
  PT_REFLECT(utilities, PopScale)

 public:
  static constexpr float kDefaultPeak = 1.15f;
  static constexpr float kDefaultDuration = 0.2f;

  void Pop();
  // Ends a pop under way at once, at the original scale.
  void Stop();
  bool IsPopping() const { return _popping; }
  // The scale a pop returns to (the target's own scale while idle).
  platform::Vec3 RestScale() const;
  float peak() const { return _peak; }
  float duration() const { return _duration; }

  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Transform* Target() const;
  // Size factor at a point of the pop: 1 at 0, _peak at the middle, exactly 1 again at 1.
  float Factor(float phase) const;
  // The phase on the way up at which the pop is as big as the factor given.
  float RisingPhaseOf(float factor) const;
  void Apply(float phase);

  platform::Ref<platform::Transform> _target;
  float _peak = kDefaultPeak;
  float _duration = kDefaultDuration;
  bool _ignoreTimeScale = false;

  platform::Vec3 _rest{1.f};
  float _phase = 0.f;
  bool _popping = false;
  platform::Tween _tween;
};

}  // namespace utilities
