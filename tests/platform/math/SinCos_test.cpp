#include "platform/math/SinCos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::SinCos;

// Against the library over every quarter turn, both signs, the edges of the reduction and the
// arguments it hands to the library.
TEST(SinCosTest, MatchesTheLibraryFunctions) {
  const float points[] = {0.f,       -0.f,   1e-20f,  0.5f,    0.785398f, 0.785399f, 1.570796f, 2.356194f,
                          3.141593f, 4.5f,   6.2832f, -0.785f, -1.6f,     -3.2f,     -7.f,      100.25f,
                          -1234.5f,  8191.f, 9000.f,  -1e6f,   1e-3f,     2.399f,    -2.4f};
  for (float x : points) {
    SCOPED_TRACE(x);
    float s = 2.f, c = 2.f;
    SinCos(x, s, c);
    // A few ulps of 1 at most; the reduction of large arguments loses a little more.
    const float tolerance = std::fabs(x) < 16.f ? 2e-7f : 2e-4f;
    EXPECT_NEAR(s, std::sin(static_cast<double>(x)), tolerance);
    EXPECT_NEAR(c, std::cos(static_cast<double>(x)), tolerance);
  }
  for (int i = -4000; i <= 4000; ++i) {  // a dense sweep of the range turns use
    const float x = static_cast<float>(i) * 1e-3f;
    float s, c;
    SinCos(x, s, c);
    ASSERT_NEAR(s, std::sin(static_cast<double>(x)), 2e-7) << x;
    ASSERT_NEAR(c, std::cos(static_cast<double>(x)), 2e-7) << x;
  }
}

TEST(SinCosTest, NotANumberAndInfinityGiveNotANumber) {
  for (float x : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    float s = 0.f, c = 0.f;
    SinCos(x, s, c);
    EXPECT_TRUE(std::isnan(s));
    EXPECT_TRUE(std::isnan(c));
  }
}
