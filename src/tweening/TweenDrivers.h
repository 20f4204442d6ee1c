#pragma once
#include "tweening/BaseTweenDriver.h"
#include "tweening/Tween.h"

namespace tweening {

// UpdateType::Normal, in the engine's per-frame callbacks.
class NormalScaledTweenDriver : public BaseTweenDriver<NormalScaledTweenDriver> {
  PT_REFLECT(tweening, NormalScaledTweenDriver)

 public:
  void Update() override { RunPass(); }
};

// UpdateType::NormalUnscaled: a second per-frame pass with its own list.
class NormalUnscaledTweenDriver : public BaseTweenDriver<NormalUnscaledTweenDriver> {
  PT_REFLECT(tweening, NormalUnscaledTweenDriver)

 public:
  void Update() override { RunPass(); }
};

// UpdateType::Late, after every per-frame callback.
class LateTweenDriver : public BaseTweenDriver<LateTweenDriver> {
  PT_REFLECT(tweening, LateTweenDriver)

 public:
  void LateUpdate() override { RunPass(); }
};

// UpdateType::Fixed, once per physics step.
class FixedTweenDriver : public BaseTweenDriver<FixedTweenDriver> {
  PT_REFLECT(tweening, FixedTweenDriver)

 public:
  void FixedUpdate() override { RunPass(); }
};

}  // namespace tweening
