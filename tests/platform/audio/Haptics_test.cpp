#include "platform/haptics/Haptics.h"

#include <gtest/gtest.h>

namespace {

// The haptics facade lives with the audio tests (feedback devices share one test program).
TEST(HapticsTest, NullBackendRecordsRequestsAndInitialisesOnce) {
  platform::Haptics::ResetStatics();
  platform::Haptics::Init();
  platform::Haptics::Init();
  platform::Haptics::Vibrate(platform::HapticKind::Pop);
  platform::Haptics::Vibrate();
  platform::NullHapticsBackend* null = platform::Haptics::null();
  ASSERT_NE(null, nullptr);
  EXPECT_EQ(null->inits, 1);
  EXPECT_EQ(null->calls, (std::vector<platform::HapticKind>{platform::HapticKind::Pop, platform::HapticKind::Default}));
  EXPECT_FALSE(platform::Haptics::HasVibrator());
  platform::Haptics::ResetStatics();
  EXPECT_TRUE(platform::Haptics::null()->calls.empty());
}

}  // namespace
