/*
 * Pins down the conventions and edge cases of the rotation, vector, scalar, spring and colour
 * helpers, mostly as tables of inputs with expected results. Angles are in degrees, +Z is forward,
 * and yaw turns +Z toward +X. Rotations are compared through SameRotation, because q and -q differ
 * as numbers but turn vectors alike; vectors go through Near. Exact equality is kept for results
 * that must land on a value without rounding, such as a move that reaches its target.
 */
#include "platform/math/Math.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Random.h"

namespace platform {
namespace {

::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  // A NaN component makes the length NaN and this comparison false, so a NaN result is reported as
  // a failure.
  if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Same orientation (q and -q are the same rotation).
::testing::AssertionResult SameRotation(Quat actual, Quat expected, float toleranceDegrees = 1e-2f) {
  // QuatAngle gives 0 for q against -q, which is what makes this check blind to the sign.
  const float angle = QuatAngle(actual, expected);
  if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

TEST(MathRotation, EulerFollowsTheWorldConventionAndOrder) {
  struct Case {
    Vec3 euler, input, expected;
  };
  // Trace of {0, 90, 90} on +X: roll first lifts it to +Y, and yaw then leaves +Y alone. With yaw
  // first, +X would go to -Z, which roll does not move.
  const Case cases[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // yaw turns +Z toward +X
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch tips forward down
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // roll lifts +X toward +Y
      {{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},
      // The order Z, then X, then Y: each of these gives a different answer in another order.
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
      {{90, 90, 0}, {1, 0, 0}, {0, 0, -1}},
      {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "euler " << c.euler.x << ", " << c.euler.y << ", " << c.euler.z);
    EXPECT_TRUE(Near(QuatFromEuler(c.euler) * c.input, c.expected));
  }
  EXPECT_TRUE(Near(AngleAxis(90, Vec3Up) * Vec3Forward, Vec3Right));
  // The axis has length 5 and the result is still a 30 degree yaw, so the axis need not be
  // normalized. A zero axis, on the next line, has no direction and yields identity.
  EXPECT_TRUE(SameRotation(AngleAxis(30, {0, 5, 0}), QuatFromEuler({0, 30, 0})));
  EXPECT_TRUE(SameRotation(AngleAxis(30, Vec3Zero), QuatIdentity));
}

TEST(MathRotation, EulerFromQuatGivesAnglesInZeroTo360) {
  struct Case {
    Vec3 in, out;
  };
  // The angles can be compared directly because each pitch here lies within 90 degrees of level.
  // Beyond that another triple describes the same rotation: {180, 0, 0} equals {0, 180, 180}. The
  // last case must come out just under 360, not as a tiny negative angle.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},           {{10, 20, 30}, {10, 20, 30}},     {{-10, 0, 0}, {350, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},       {{0, 360, 0}, {0, 0, 0}},         {{0, 720.5f, 0}, {0, 0.5f, 0}},
      {{45, 200, 300}, {45, 200, 300}}, {{300, 10, 170}, {300, 10, 170}}, {{0, 0, -0.001f}, {0, 0, 359.999f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "euler " << c.in.x << ", " << c.in.y << ", " << c.in.z);
    EXPECT_TRUE(Near(EulerFromQuat(QuatFromEuler(c.in)), c.out, 2e-3f));
  }
}

TEST(MathRotation, EulerRoundTripsEveryOrientationIncludingStraightUpAndDown) {
  Rng rng(7);
  // The fixed cases aim at the poles, where yaw and roll turn about the same line and cannot be
  // told apart, and at a negated identity. The fixed seed makes the random rest repeatable.
  std::vector<Quat> rotations = {QuatFromEuler({90, 30, 0}), QuatFromEuler({-90, 45, 20}),
                                 QuatFromEuler({89.99f, 10, 10}), QuatFromEuler({180, 0, 0}), -QuatIdentity};
  for (int i = 0; i < 2000; ++i) rotations.push_back(rng.RotationUniform());
  for (const Quat& q : rotations) {
    const Vec3 e = EulerFromQuat(q);
    for (int k = 0; k < 3; ++k) {
      ASSERT_GE(e[k], 0.f);
      ASSERT_LT(e[k], 360.f);
    }
    // Compares rotations and not angles, since several triples can stand for one orientation.
    ASSERT_TRUE(SameRotation(QuatFromEuler(e), q, 0.02f)) << e.x << ", " << e.y << ", " << e.z;
  }
}

TEST(MathRotation, LookRotationMapsForwardAndKeepsUp) {
  EXPECT_TRUE(SameRotation(LookRotation({1, 0, 0}), QuatFromEuler({0, 90, 0})));
  EXPECT_TRUE(SameRotation(LookRotation({0, 0, 1}), QuatIdentity));
  EXPECT_TRUE(SameRotation(LookRotation({0, 0, -5}), QuatFromEuler({0, 180, 0})));
  // With +X as up, the object's own up must swing from +Y to +X. Positive roll lifts +X toward +Y,
  // so this is a roll of -90.
  EXPECT_TRUE(SameRotation(LookRotation({0, 0, 1}, {1, 0, 0}), QuatFromEuler({0, 0, -90})));
  EXPECT_TRUE(SameRotation(LookRotation(Vec3Zero), QuatIdentity));

  // A tilted forward cannot be perpendicular to world up, so up serves as a hint: forward is met
  // exactly, right stays horizontal, and the resulting up merely leans to the upper side.
  const Vec3 forward = glm::normalize(Vec3(1, 1, 2));
  const Quat q = LookRotation(forward * 3.f, Vec3Up);
  EXPECT_TRUE(Near(q * Vec3Forward, forward));
  EXPECT_NEAR((q * Vec3Right).y, 0.f, 1e-5f);  // right stays level
  EXPECT_GT((q * Vec3Up).y, 0.f);

  // Forward parallel to up: still looks along forward, no NaN.
  const Quat down = LookRotation(Vec3Down, Vec3Up);
  EXPECT_TRUE(Near(down * Vec3Forward, Vec3Down));
  // Up gives no hint about roll here, so the expected answer is the plain 90 degree pitch without
  // yaw or roll.
  EXPECT_TRUE(SameRotation(down, QuatFromEuler({90, 0, 0})));
  EXPECT_TRUE(Near(LookRotation(Vec3Back, Vec3Forward) * Vec3Forward, Vec3Back));
}

TEST(MathRotation, FromToRotationHandlesOppositeAndZeroVectors) {
  EXPECT_TRUE(Near(FromToRotation({1, 0, 0}, {0, 0, 2}) * Vec3Right, Vec3Forward));
  // Opposite vectors have a zero cross product and so no unique turning axis. Any perpendicular
  // axis is right, which is why the mapped vector is checked and not the rotation itself.
  EXPECT_TRUE(Near(FromToRotation(Vec3Forward, Vec3Back) * Vec3Forward, Vec3Back));
  EXPECT_TRUE(Near(FromToRotation(Vec3Up, Vec3Down) * Vec3Up, Vec3Down));
  EXPECT_TRUE(SameRotation(FromToRotation(Vec3Zero, Vec3Up), QuatIdentity));
}

TEST(MathRotation, SlerpAngleAndRotateTowards) {
  const Quat a = QuatIdentity, b = QuatFromEuler({0, 90, 0});
  EXPECT_NEAR(QuatAngle(a, b), 90.f, 1e-3f);
  EXPECT_NEAR(QuatAngle(b, -b), 0.f, 1e-3f);
  // Taking acos of the quaternion dot product would return 0 here: the cosine of half this angle
  // is about 1 - 4e-9, which rounds to 1 in a float.
  EXPECT_NEAR(QuatAngle(a, QuatFromEuler({0.01f, 0, 0})), 0.01f, 1e-4f);  // small angles stay exact

  EXPECT_TRUE(SameRotation(Slerp(a, b, 0.5f), QuatFromEuler({0, 45, 0})));
  // -b is the same rotation as b but has a negative dot product with a. Blending the raw numbers
  // would take the long way round.
  EXPECT_TRUE(SameRotation(Slerp(a, -b, 0.5f), QuatFromEuler({0, 45, 0})));  // shortest path
  EXPECT_TRUE(SameRotation(Slerp(a, b, 2.f), b));                            // clamped
  EXPECT_TRUE(SameRotation(SlerpUnclamped(a, b, 2.f), QuatFromEuler({0, 180, 0})));

  EXPECT_NEAR(QuatAngle(a, RotateTowards(a, b, 30.f)), 30.f, 1e-3f);
  EXPECT_NEAR(QuatAngle(RotateTowards(a, b, 30.f), b), 60.f, 1e-3f);
  // The allowed 100 degrees exceed the 90 that remain, so the result must equal b bit for bit,
  // with no blend in between.
  const Quat reached = RotateTowards(a, b, 100.f);
  EXPECT_EQ(reached, b);  // lands exactly
}

TEST(MathVector, AnglesAndSignedAnglesUseTheLeftHandedSense) {
  EXPECT_NEAR(Angle(Vec3Forward, Vec3Right), 90.f, 1e-4f);
  EXPECT_NEAR(Angle(Vec3Forward, Vec3Back), 180.f, 1e-4f);
  EXPECT_EQ(Angle(Vec3Zero, Vec3Right), 0.f);
  EXPECT_NEAR(Angle(Vec3Forward, Vec3Forward * 1.0000001f), 0.f, 1e-3f);  // no NaN from acos(>1)
  EXPECT_NEAR(SignedAngle(Vec3Forward, Vec3Right, Vec3Up), 90.f, 1e-4f);
  EXPECT_NEAR(SignedAngle(Vec3Right, Vec3Forward, Vec3Up), -90.f, 1e-4f);
}

TEST(MathScalar, WrappingAndAngleDifferences) {
  struct Case {
    const char* what;
    float actual, expected;
  };
  const float nan = std::nanf("");
  // PingPong(5, 2) has period 4, so 5 wraps to 1 on the rising half; 3 lies on the falling half
  // and gives 4 - 3 = 1. DeltaAngle takes the short way, 340 becoming -20, and a half turn is +180
  // from either side. LerpAngle adds half of +20 to 350 and leaves 360 unwrapped. InverseLerp(20,
  // 10, 25) is 5 / -10 = -0.5, clamped to 0.
  const Case cases[] = {
      {"Repeat(-1, 3)", Repeat(-1, 3), 2},
      {"Repeat(7.5, 2.5)", Repeat(7.5f, 2.5f), 0},
      {"Repeat(5, 0)", Repeat(5, 0), 0},
      {"Repeat(NaN, 1)", Repeat(nan, 1), 0},
      {"PingPong(3, 2)", PingPong(3, 2), 1},
      {"PingPong(5, 2)", PingPong(5, 2), 1},
      {"PingPong(-1, 2)", PingPong(-1, 2), 1},
      {"PingPong(1, 0)", PingPong(1, 0), 0},
      {"DeltaAngle(10, 350)", DeltaAngle(10, 350), -20},
      {"DeltaAngle(350, 10)", DeltaAngle(350, 10), 20},
      {"DeltaAngle(0, 540)", DeltaAngle(0, 540), 180},
      {"DeltaAngle(0, -180)", DeltaAngle(0, -180), 180},
      {"LerpAngle(350, 10, 0.5)", LerpAngle(350, 10, 0.5f), 360},
      {"Clamp01(NaN)", Clamp01(nan), 0},
      {"Clamp01(-2)", Clamp01(-2), 0},
      {"Clamp01(1.5)", Clamp01(1.5f), 1},
      {"Lerp(0, 10, 1.5)", Lerp(0, 10, 1.5f), 10},
      {"LerpUnclamped(0, 10, 1.5)", LerpUnclamped(0, 10, 1.5f), 15},
      {"InverseLerp(10, 20, 15)", InverseLerp(10, 20, 15), 0.5f},
      {"InverseLerp(5, 5, 5)", InverseLerp(5, 5, 5), 0},
      {"InverseLerp(20, 10, 25)", InverseLerp(20, 10, 25), 0},
      {"MoveTowards(0, 10, 3)", MoveTowards(0, 10, 3), 3},
      {"MoveTowards(0, -1, 3)", MoveTowards(0, -1, 3), -1},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-4f) << c.what;

  EXPECT_TRUE(Approximately(1.f, 1.f + 1e-7f));
  EXPECT_FALSE(Approximately(1.f, 1.001f));
  EXPECT_TRUE(Approximately(0.f, 0.f));
  // The tolerance is not a fixed distance: a gap of about 1e-7 passes next to 1, while 1e-30 is
  // refused next to 0.
  EXPECT_FALSE(Approximately(0.f, 1e-30f));
}

TEST(MathVector, MoveTowardsNormalizeAndTrs) {
  EXPECT_EQ(MoveTowards(Vec3(0), Vec3(3, 4, 0), 10.f), Vec3(3, 4, 0));  // exactly on target
  // The distance is 5, so a step of 1 covers a fifth of (3, 4, 0).
  EXPECT_TRUE(Near(MoveTowards(Vec3(0), Vec3(3, 4, 0), 1.f), Vec3(0.6f, 0.8f, 0)));
  EXPECT_EQ(Normalized(Vec3Zero), Vec3Zero);
  EXPECT_TRUE(Near(ClampMagnitude(Vec3(3, 4, 0), 1.f), Vec3(0.6f, 0.8f, 0)));
  EXPECT_TRUE(Near(ProjectOnPlane(Vec3(1, 2, 3), Vec3Up * 2.f), Vec3(1, 0, 3)));

  const Mat4 m = TRS(Vec3(1, 2, 3), QuatFromEuler({0, 90, 0}), Vec3(2, 2, 2));
  // A point (w = 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and then shifted to (3, 2, 3). A
  // direction (w = 0) skips the shift.
  EXPECT_TRUE(Near(Vec3(m * Vec4(0, 0, 1, 1)), Vec3(3, 2, 3)));
  EXPECT_TRUE(Near(Vec3(m * Vec4(0, 0, 1, 0)), Vec3(2, 0, 0)));
}

TEST(MathScalar, SmoothDampStepsLikeTheCriticallyDampedSpring) {
  float velocity = 0.f;
  // One step from 0 toward 10, smooth time 1, dt 0.1, worked by hand from the spring formula.
  const float first = SmoothDamp(0.f, 10.f, velocity, 1.f, Infinity, 0.1f);
  EXPECT_NEAR(first, 0.172636f, 1e-5f);
  EXPECT_NEAR(velocity, 3.275789f, 1e-5f);

  Vec3 velocity3(0.f);
  // With motion along one axis the vector overload must agree with the scalar one, in position and
  // in velocity.
  const Vec3 first3 = SmoothDamp(Vec3(0.f), Vec3(10.f, 0, 0), velocity3, 1.f, Infinity, 0.1f);
  EXPECT_NEAR(first3.x, first, 1e-6f);
  EXPECT_NEAR(velocity3.x, velocity, 1e-6f);

  // Runs to the target without passing it; the speed limit caps each step.
  float x = 0.f;
  velocity = 0.f;
  for (int i = 0; i < 500; ++i) {
    const float before = x;
    x = SmoothDamp(x, 10.f, velocity, 0.3f, 5.f, 0.02f);
    ASSERT_LE(x, 10.f);
    // At speed 5 and dt 0.02 a step may cover 0.1; the small extra allows for rounding.
    ASSERT_LE(x - before, 5.f * 0.02f + 1e-5f);
  }
  EXPECT_NEAR(x, 10.f, 1e-3f);

  Vec3 p(0.f);
  // The velocity is carried from call to call, so it has to be cleared before a new run.
  velocity3 = Vec3(0.f);
  for (int i = 0; i < 500; ++i) p = SmoothDamp(p, Vec3(1, 2, 3), velocity3, 0.2f, Infinity, 0.02f);
  EXPECT_TRUE(Near(p, Vec3(1, 2, 3), 1e-3f));

  // No time passes: no motion and no NaN (the overshoot branch would divide by zero).
  velocity = 0.f;
  EXPECT_EQ(SmoothDamp(5.f, 5.f, velocity, 0.3f, Infinity, 0.f), 5.f);
  EXPECT_EQ(velocity, 0.f);
  EXPECT_EQ(SmoothDamp(Vec3(1.f), Vec3(1.f), velocity3, 0.3f, Infinity, 0.f), Vec3(1.f));
}

TEST(MathColor, HexParsingFormattingAndLerp) {
  struct Case {
    const char* text;
    std::optional<Color> expected;
  };
  // Three and four digits are the short forms, the fourth being alpha, so "#0000" is fully
  // transparent. The leading # is optional, and other lengths or non-hex digits give nullopt.
  const Case cases[] = {
      {"#FF0000", Color::Red},   {"00ff00", Color::Green}, {"#0000FF80", Color{0, 0, 1, 128.f / 255.f}},
      {"#FFF", Color::White},    {"#0000", Color::Clear},  {"#12345", std::nullopt},
      {"#GG0000", std::nullopt}, {"", std::nullopt},       {"#", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Color::FromHex(c.text), c.expected) << c.text;

  EXPECT_EQ(Color::Yellow.ToHex(), "#FFEB04FF");
  // 0.2 * 255 = 51 = 0x33, and the other channels are whole bytes too, so the round trip loses
  // nothing.
  EXPECT_EQ(Color::FromHex(Color{0.2f, 0.4f, 0.6f, 0.8f}.ToHex())->ToHex(), "#336699CC");
  // Channels are limited to 0..1 before they become bytes, and NaN counts as 0.
  EXPECT_EQ((Color{2.f, -1.f, std::nanf(""), 1.f}.ToHex()), "#FF0000FF");
  EXPECT_EQ(Color::Lerp(Color::Black, Color::White, 0.5f), (Color{0.5f, 0.5f, 0.5f, 1.f}));
  EXPECT_EQ(Color::Lerp(Color::Black, Color::White, 3.f), Color::White);
}

}  // namespace
}  // namespace platform
