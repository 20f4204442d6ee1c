#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// The engine keeps its stb_image private; the test reads its PNGs with its own copy.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

namespace fs = std::filesystem;

struct Png {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  // Share of pixels in the reference-pixel box (1080x1920, origin bottom-left) close to `rgb`.
  double ShareNear(int x0, int y0, int x1, int y1, int r, int g, int b, int tolerance = 40) const {
    const double sx = width / 1080.0, sy = height / 1920.0;
    int hits = 0, total = 0;
    for (int y = static_cast<int>(y0 * sy); y < static_cast<int>(y1 * sy); ++y) {
      for (int x = static_cast<int>(x0 * sx); x < static_cast<int>(x1 * sx); ++x) {
        const unsigned char* p = &rgba[4 * ((height - 1 - y) * width + x)];
        ++total;
        if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance) ++hits;
      }
    }
    return total ? static_cast<double>(hits) / total : 0.0;
  }
};

Png Load(const fs::path& file) {
  Png png;
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &png.width, &png.height, &channels, 4);
  if (data) {
    png.rgba.assign(data, data + 4 * png.width * png.height);
    stbi_image_free(data);
  }
  return png;
}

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
