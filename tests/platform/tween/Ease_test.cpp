/*
 * Checks the easing curves in two ways. A parameterised test compares single points with
 * precomputed values, and a loop then checks the ends and the input clamping for a whole range of
 * enum values.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

using platform::Ease;
using platform::EaseEvaluate;

namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

// The body is empty because the base class already supplies the parameter for each case.
class EaseAtPoint : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseAtPoint, MatchesTheStandardFormula) {
  const EaseCase c = GetParam();
  // The expected values are rounded decimals, hence the tolerance.
  EXPECT_NEAR(EaseEvaluate(c.ease, c.t), c.expected, 1e-4f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

// Some rows follow from others: InBounce at 0.5 is 1 - 0.765625 = 0.234375, and InOutBounce at
// 0.25 is half of that, 0.1171875. Back and Elastic may leave the range 0 to 1, and Unset behaves
// as Linear does at the tested point.
INSTANTIATE_TEST_SUITE_P(
    Table, EaseAtPoint,
    ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::Unset, 0.3f, 0.3f},
                      EaseCase{Ease::InSine, 0.5f, 0.2928932f}, EaseCase{Ease::OutSine, 0.5f, 0.7071068f},
                      EaseCase{Ease::InOutSine, 0.25f, 0.1464466f}, EaseCase{Ease::InOutSine, 0.5f, 0.5f},
                      EaseCase{Ease::InQuad, 0.5f, 0.25f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
                      EaseCase{Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
                      EaseCase{Ease::InCubic, 0.5f, 0.125f}, EaseCase{Ease::OutCubic, 0.5f, 0.875f},
                      EaseCase{Ease::InOutCubic, 0.25f, 0.0625f}, EaseCase{Ease::InQuart, 0.5f, 0.0625f},
                      EaseCase{Ease::OutQuart, 0.5f, 0.9375f}, EaseCase{Ease::InOutQuart, 0.25f, 0.03125f},
                      EaseCase{Ease::InQuint, 0.5f, 0.03125f}, EaseCase{Ease::OutQuint, 0.5f, 0.96875f},
                      EaseCase{Ease::InOutQuint, 0.75f, 0.984375f}, EaseCase{Ease::InExpo, 0.5f, 0.03125f},
                      EaseCase{Ease::OutExpo, 0.5f, 0.96875f}, EaseCase{Ease::InOutExpo, 0.25f, 0.015625f},
                      EaseCase{Ease::InOutExpo, 0.5f, 0.5f}, EaseCase{Ease::InCirc, 0.5f, 0.1339746f},
                      EaseCase{Ease::OutCirc, 0.5f, 0.8660254f}, EaseCase{Ease::InOutCirc, 0.25f, 0.0669873f},
                      EaseCase{Ease::InBack, 0.5f, -0.0876975f}, EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
                      EaseCase{Ease::InOutBack, 0.25f, -0.0996818f}, EaseCase{Ease::InOutBack, 0.5f, 0.5f},
                      EaseCase{Ease::InElastic, 0.5f, -0.015625f}, EaseCase{Ease::OutElastic, 0.5f, 1.015625f},
                      EaseCase{Ease::InOutElastic, 0.25f, 0.0119694f}, EaseCase{Ease::OutBounce, 0.2f, 0.3025f},
                      EaseCase{Ease::OutBounce, 0.5f, 0.765625f}, EaseCase{Ease::InBounce, 0.5f, 0.234375f},
                      EaseCase{Ease::InOutBounce, 0.25f, 0.1171875f}, EaseCase{Ease::InOutBounce, 0.75f, 0.8828125f}));

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndClampsItsInput) {
  // The loop relies on the enum values being contiguous from 0 up to InOutBounce. An ease declared
  // after InOutBounce would not be visited.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    const auto ease = static_cast<Ease>(e);
    EXPECT_NEAR(EaseEvaluate(ease, 0.f), 0.f, 1e-6f) << e;
    EXPECT_NEAR(EaseEvaluate(ease, 1.f), 1.f, 1e-5f) << e;
    // Exact equality holds because an input outside 0 to 1 is treated as the nearer end.
    EXPECT_EQ(EaseEvaluate(ease, -3.f), EaseEvaluate(ease, 0.f)) << e;
    EXPECT_EQ(EaseEvaluate(ease, 7.f), EaseEvaluate(ease, 1.f)) << e;
  }
}

}  // namespace
