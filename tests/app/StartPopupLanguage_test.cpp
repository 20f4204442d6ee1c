#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Png.h"
#include "RunFixture.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefs.h"
#include "support/SceneFixture.h"

namespace {

// Screenshots of the start popup of a returning player (terms accepted, tutorial done) as the
// real program draws it under different locales.
class StartPopupLanguageTest : public app_test::RunTest {
 protected:
  // Saved progress of an earlier run, with `language` chosen in the settings (empty: none).
  void SavedProgress(const std::string& language) {
    testing_support::ResetAllStatics();
    platform::Prefs::Use(platform::SqlitePrefs::Open(_dir / "data"));
    platform::Prefs::DeleteAll();
    platform::Prefs::SetInt("LicenseAccept", 1);
    platform::Prefs::SetInt("tutorial.State", 1);
    if (!language.empty()) platform::Prefs::SetString("Settings.Language", language);
    platform::Prefs::Flush();
    testing_support::ResetAllStatics();
  }
  app_test::Png Shot(const std::string& environment, const std::string& name) {
    const std::filesystem::path png = _dir / (name + ".png");
    const int code = RunWithEnvironment(environment, "--offscreen --seconds 2 --size 540x960 --screenshot " +
                                                         png.string() + " --data-dir " + (_dir / "data").string());
    EXPECT_EQ(code, 0) << Output();
    return app_test::Load(png);
  }
  // Share of pixels of the popup's panel (reference pixels) that differ between two shots.
  static double Differing(const app_test::Png& a, const app_test::Png& b) {
    if (a.width != b.width || a.height != b.height || a.rgba.empty()) return 1.0;
    const int x0 = 120 * a.width / 1080, x1 = 960 * a.width / 1080;
    const int y0 = (1920 - 1540) * a.height / 1920, y1 = (1920 - 700) * a.height / 1920;
    int differ = 0, total = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const unsigned char* p = &a.rgba[4 * (y * a.width + x)];
        const unsigned char* q = &b.rgba[4 * (y * b.width + x)];
        ++total;
        differ += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
      }
    return static_cast<double>(differ) / total;
  }
};

TEST_F(StartPopupLanguageTest, EachLanguageShowsItsOwnText) {
  SavedProgress("");
  const app_test::Png english = Shot("-u LANG LC_ALL=en_US.UTF-8", "en");
  const app_test::Png russian = Shot("-u LC_ALL LANG=ru_RU.UTF-8", "ru");
  ASSERT_FALSE(english.rgba.empty());
  ASSERT_FALSE(russian.rgba.empty());
  // The panel's ink: its dark title and body text and the buttons' white labels.
  EXPECT_GT(english.ShareNear(120, 900, 960, 1500, 0x20, 0x30, 0x4A), 0.01);
  EXPECT_GT(russian.ShareNear(120, 900, 960, 1500, 0x20, 0x30, 0x4A), 0.01);
  EXPECT_GT(Differing(english, russian), 0.01) << "the Russian popup shows other words";

  struct Case {
    const char* what;
    const char* environment;
    const char* stored;
    const app_test::Png& same;
  } cases[] = {
      {"a language without a table", "-u LANG LC_ALL=de_DE.UTF-8", "", english},
      {"the C locale", "LC_ALL=C LANG=ru_RU.UTF-8", "", english},
      {"the stored choice over the locale", "-u LANG LC_ALL=ru_RU.UTF-8", "en", english},
      {"the stored Russian over an English locale", "-u LANG LC_ALL=en_GB.UTF-8", "ru", russian},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SavedProgress(c.stored);
    EXPECT_LT(Differing(Shot(c.environment, "case" + std::to_string(i++)), c.same), 0.002);
  }
}

}  // namespace
