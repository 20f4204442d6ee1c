#include "platform/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace platform {
namespace {

TEST(AnimationCurve, EdgeCasesOfEvaluate) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const AnimationCurve empty;
  const AnimationCurve single({Keyframe{2.f, 7.f, 1.f, 1.f}});
  const AnimationCurve line = AnimationCurve::Linear(0.f, 0.f, 1.f, 10.f);
  struct Case {
    const char* what;
    const AnimationCurve& curve;
    float t, expected;
  };
  const Case cases[] = {
      {"empty", empty, 0.5f, 0.f},        {"empty NaN", empty, nan, 0.f},     {"single before", single, -5.f, 7.f},
      {"single after", single, 9.f, 7.f}, {"line inside", line, 0.25f, 2.5f}, {"line at end key", line, 1.f, 10.f},
      {"line before", line, -1.f, 0.f},   {"line after", line, 3.f, 10.f},    {"line NaN", line, nan, 0.f},
      {"line +inf", line, inf, 10.f},     {"line -inf", line, -inf, 0.f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurve, HermiteUsesTangentsScaledBySegmentLength) {
  // Slope 2 leaving 0 over a segment of length 2: at the midpoint h10(0.5) * 2 * 2 = 0.5.
  const AnimationCurve bump({Keyframe{0.f, 0.f, 0.f, 2.f}, Keyframe{2.f, 0.f, 0.f, 0.f}});
  EXPECT_NEAR(bump.Evaluate(1.f), 0.5f, 1e-6f);

  const AnimationCurve ease = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
  EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);  // smoothstep
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);

  // A reversed line is still the same line.
  const AnimationCurve reversed = AnimationCurve::Linear(1.f, 10.f, 0.f, 0.f);
  EXPECT_NEAR(reversed.Evaluate(0.75f), 7.5f, 1e-5f);
  EXPECT_EQ(AnimationCurve::Linear(1.f, 3.f, 1.f, 9.f).keys.size(), 1u);
  EXPECT_EQ(AnimationCurve::Constant(0.f, 4.f, 3.f).Evaluate(2.f), 3.f);
}

TEST(AnimationCurve, KeysAreSortedStepsAndJumpsHold) {
  AnimationCurve curve({Keyframe{2.f, 20.f}, Keyframe{0.f, 0.f}, Keyframe{1.f, 10.f}});
  ASSERT_EQ(curve.keys.size(), 3u);
  EXPECT_EQ(curve.keys[0].time, 0.f);
  EXPECT_EQ(curve.keys[2].time, 2.f);
  EXPECT_EQ(curve.AddKey(1.5f, 15.f), 2);
  EXPECT_EQ(curve.keys[2].value, 15.f);

  // An infinite tangent holds the segment's start value until the next key.
  const float inf = std::numeric_limits<float>::infinity();
  const AnimationCurve step({Keyframe{0.f, 1.f, 0.f, inf}, Keyframe{1.f, 5.f, inf, 0.f}});
  EXPECT_EQ(step.Evaluate(0.99f), 1.f);
  EXPECT_EQ(step.Evaluate(1.f), 5.f);

  // Two keys at one time make a jump: before it the curve leads to the first, from it on it
  // follows the second.
  const AnimationCurve jump({Keyframe{0.f, 0.f}, Keyframe{1.f, 0.f}, Keyframe{1.f, 8.f}, Keyframe{2.f, 8.f}});
  EXPECT_NEAR(jump.Evaluate(0.999f), 0.f, 1e-4f);
  EXPECT_EQ(jump.Evaluate(1.f), 8.f);
  EXPECT_EQ(jump.Evaluate(1.5f), 8.f);
}

}  // namespace
}  // namespace platform
