#pragma once
#include <cstdint>

namespace platform {

// The standard easing set. Numbers are stable (data stores eases as numbers); Unset means
// "the manager's default ease".
enum class Ease : std::uint8_t {
  Unset = 0,
  Linear = 1,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,  // InOutBounce = 31
};

// Eased progress for t in [0, 1]: 0 at 0 and 1 at 1 for every ease; Back and Elastic overshoot
// in between. t is clamped. Unset evaluates as Linear (the manager substitutes its default).
float EaseEvaluate(Ease ease, float t);

}  // namespace platform
