#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Png.h"

namespace {

namespace fs = std::filesystem;
using app_test::Load;
using app_test::Png;

class ShowcaseTest : public ::testing::Test {
 protected:
  ShowcaseTest() {
    _dir = fs::temp_directory_path() / ("pt-showcase-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(_dir);
  }
  ~ShowcaseTest() override { fs::remove_all(_dir); }

  Png Shoot(const std::string& extra) {
    const fs::path shot = _dir / "shot.png";
    const std::string cmd = std::string(PT_APP_EXE) + " --offscreen --scene Showcase --seconds 0.6 --screenshot " +
                            shot.string() + " --data-dir " + (_dir / "d").string() + " " + extra + " >" +
                            (_dir / "log.txt").string() + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return Load(shot);
  }

  fs::path _dir;
};

// The check mark of the sound toggle: white on the toggle's blue.
constexpr int kCheck[4] = {760, 730, 840, 810};

TEST_F(ShowcaseTest, ScreenshotShowsTheSceneAndTheInterface) {
  Png png = Shoot("");
  ASSERT_EQ(png.width, 540);
  ASSERT_EQ(png.height, 960);
  // Sky at the very top, grass in the middle of the 3D view.
  EXPECT_GT(png.ShareNear(0, 1900, 1080, 1920, 0x8F, 0xD3, 0xFF, 30), 0.5);
  // The play button's teal and the toggle's white check mark where they are laid out.
  EXPECT_GT(png.ShareNear(100, 720, 400, 820, 0x3C, 0xC8, 0xA0), 0.5);
  EXPECT_GT(png.ShareNear(kCheck[0], kCheck[1], kCheck[2], kCheck[3], 255, 255, 255), 0.2);
  // The title text: white glyphs inside its line, not a blank band.
  const double title = png.ShareNear(200, 1650, 880, 1720, 255, 255, 255);
  EXPECT_GT(title, 0.05);
  EXPECT_LT(title, 0.6);
}

TEST_F(ShowcaseTest, TappingTheToggleThroughATouchScriptHidesItsCheckMark) {
  Png png = Shoot("--touch-script " + std::string(PT_TEST_DATA_DIR) + "/touch/tap_toggle.json");
  ASSERT_GT(png.width, 0);
  EXPECT_LT(png.ShareNear(kCheck[0], kCheck[1], kCheck[2], kCheck[3], 255, 255, 255), 0.02);
  EXPECT_GT(png.ShareNear(kCheck[0], kCheck[1], kCheck[2], kCheck[3], 0x4A, 0x9F, 0xF5), 0.5);
}

}  // namespace
