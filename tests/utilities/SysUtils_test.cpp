/*
 * Checks splitting a string by a separator, scaling values to the screen size, and the lifetime of
 * the SysUtils instance. Splitting is driven by a table and needs no engine. The other tests share
 * a fixture that resets the screen's static state afterwards.
 */
#include "utilities/SysUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UtilitiesFixture.h"
#include "platform/camera/Screen.h"

using utilities::SysUtils;

namespace {

struct SplitCase {
  const char* message;
  const char* separator;
  std::vector<std::string> parts;
};

class SplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, Parts) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(SysUtils::SeparateStringToList(c.message, c.separator), c.parts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTest,
    testing::Values(SplitCase{"1_2_3", "_", {"1", "2"}},  // text after the last separator is dropped
                    SplitCase{"1_2_3_", "_", {"1", "2", "3"}},
                    SplitCase{"a__b_", "_", {"a", "", "b"}},  // back-to-back separators give an empty part
                    SplitCase{"ab::cd::", "::", {"ab", "cd"}},
                    SplitCase{"x:y::", "::", {"x:y"}},  // a partial separator stays in the part
                    SplitCase{"", "_", {}}, SplitCase{"abc", "", {}}));

class SysUtilsScreenTest : public utilities_test::UtilitiesTest {
 protected:
  // The screen size is static, so without this reset it would carry over into later tests.
  ~SysUtilsScreenTest() override { platform::Screen::ResetStatics(); }
};

TEST_F(SysUtilsScreenTest, ProportionalValuesFollowTheScreen) {
  // Values scale against a 1080 by 1920 screen: 100 * 540 / 1080 = 50 for the width and 100 * 960
  // / 1920 = 50 for the height.
  platform::Screen::SetSize(540, 960);
  EXPECT_FLOAT_EQ(SysUtils::GetFloatValueProportionatelyTargetScreenWidth(100.f), 50.f);
  EXPECT_FLOAT_EQ(SysUtils::GetFloatValueProportionatelyTargetScreenHeight(100.f), 50.f);
  // Width and height scale separately and the sign is kept: the width doubles -30 to -60, while
  // the height matches the reference and leaves -30 as it is.
  platform::Screen::SetSize(2160, 1920);
  EXPECT_FLOAT_EQ(SysUtils::GetFloatValueProportionatelyTargetScreenWidth(-30.f), -60.f);
  EXPECT_FLOAT_EQ(SysUtils::GetFloatValueProportionatelyTargetScreenHeight(-30.f), -30.f);
}

TEST_F(SysUtilsScreenTest, ZeroStaysZero) {
  platform::Screen::SetSize(720, 1280);
  const float w = SysUtils::GetFloatValueProportionatelyTargetScreenWidth(0.f);
  const float h = SysUtils::GetFloatValueProportionatelyTargetScreenHeight(0.f);
  // A formula that divided by the value itself would turn zero into NaN.
  EXPECT_FALSE(std::isnan(w));
  EXPECT_FALSE(std::isnan(h));
  EXPECT_EQ(w, 0.f);
  EXPECT_EQ(h, 0.f);
}

TEST_F(SysUtilsScreenTest, InstanceRegistersOnCreationAndGoesWithIt) {
  EXPECT_EQ(SysUtils::Instance(), nullptr);
  platform::GameObject* go = engine().CreateGameObject("Sys");
  auto* sys = go->AddComponent<SysUtils>();
  EXPECT_EQ(SysUtils::Instance(), sys);
  engine().Destroy(go);
  // The instance is checked only after a frame has run, which gives the destruction time to
  // finish.
  Frames(1);
  EXPECT_EQ(SysUtils::Instance(), nullptr);
}

}  // namespace
