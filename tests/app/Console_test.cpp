/*
 * Starts the program as a user would and checks its exit code, its printed text and the place of
 * its save file. Usage errors must end with code 2 and exactly two lines, while the other runs
 * must succeed and show only what their log level lets through. Each case prepares its
 * surroundings first, through environment variables, a stored value or a font setup, and then
 * reads the output of the run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/RunFixture.h"
#include "platform/app/Application.h"
#include "platform/prefs/SqlitePrefs.h"

namespace {

namespace fs = std::filesystem;

// What the real program writes to the terminal, and where it keeps its data, as a user starts it.
class ConsoleTest : public app_test::RunTest {
 protected:
  // Begins with a space so that it can be appended straight to other arguments.
  static std::string Script(const char* name) {
    return " --touch-script " + std::string(PT_TEST_DATA_DIR) + "/touch/" + name;
  }
  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

TEST_F(ConsoleTest, VersionHelpAndAnUnknownOption) {
  const std::string version(platform::Application::version());
  EXPECT_EQ(Run("--version"), 0);
  // The whole output is compared, so a log line printed beside the version would fail here.
  EXPECT_EQ(Output(), "parcel-town " + version + "\n");
  EXPECT_EQ(Run("--help"), 0);
  EXPECT_TRUE(Has(Output(), "Parcel Town " + version + "\n")) << Output();
  EXPECT_TRUE(Has(Output(), "--version")) << Output();
  EXPECT_TRUE(Has(Output(), "--seconds=5")) << Output();

  EXPECT_EQ(Run("--frobnicate"), 2);
  EXPECT_EQ(Output(), "parcel-town: unknown option \"--frobnicate\"\nTry 'parcel-town --help' for the options.\n");
  EXPECT_EQ(Run("--headless --seconds=soon"), 2);
  EXPECT_EQ(Output(),
            "parcel-town: --seconds needs a non-negative number, got \"soon\"\n"
            "Try 'parcel-town --help' for the options.\n");
}

TEST_F(ConsoleTest, SavedProgressGoesToAnAbsoluteXdgDataHomeOnlyElseUnderHome) {
  const fs::path home = _dir / "home";
  const fs::path underHome = home / ".local" / "share" / "parcel-town";
  const fs::path xdg = _dir / "xdg";
  // Only the absolute path is honoured. Relative, empty and unset values all fall back to the
  // folder under HOME; the last row uses the `env` tool's option for removing a variable.
  const struct {
    std::string environment;
    fs::path folder;
  } cases[] = {
      {"XDG_DATA_HOME=" + xdg.string(), xdg / "parcel-town"},
      {"XDG_DATA_HOME=rel", underHome},
      {"XDG_DATA_HOME=./rel", underHome},
      {"XDG_DATA_HOME=", underHome},
      {"-u XDG_DATA_HOME", underHome},
  };
  for (const auto& c : cases) {
    // Four rows share the folder under HOME, so a prefs.db left by one would satisfy the next if
    // both trees were not removed first.
    fs::remove_all(home);
    fs::remove_all(xdg);
    ASSERT_EQ(RunWithEnvironment(c.environment + " HOME=" + home.string(), "--headless --seconds 0.1"), 0) << Output();
    EXPECT_TRUE(fs::exists(c.folder / "prefs.db")) << c.environment;
    EXPECT_FALSE(fs::exists(_dir / "rel")) << c.environment << ": nothing is written relative to the current folder";
  }
}

TEST_F(ConsoleTest, TheDefaultLevelShowsWarningsButNotDeveloperMessages) {
  // A damaged box count in the saved progress: the game scene warns about it when it loads.
  {
    // The inner block ends the store's life before the game opens the same folder.
    auto store = platform::SqlitePrefs::Open(_dir / "data");
    platform::PrefValue damaged;
    damaged.kind = platform::PrefKind::Int;
    damaged.intValue = -3;
    // The change only points at `damaged`, which therefore has to stay alive until Commit returns.
    const platform::PrefChange change{"CollectedBoxCount", &damaged};
    ASSERT_TRUE(store->Commit(false, {&change, 1}));
  }
  const std::string args = "--headless --seconds 5 --data-dir " + (_dir / "data").string() + Script("first_run.json");
  ASSERT_EQ(Run(args), 0) << Output();
  const std::string shown = Output();
  EXPECT_TRUE(Has(shown, "[warning] CollectedBoxCount holds -3; read as 0")) << shown;
  EXPECT_FALSE(Has(shown, "Quests : WorldLogic")) << shown;
  EXPECT_FALSE(Has(shown, "[debug]")) << shown;
  EXPECT_FALSE(Has(shown, "[info]")) << "nothing a player needs happened: " << shown;

  // The same arguments run again with only the level changed: debug adds the developer line, and
  // error below hides even warnings.
  ASSERT_EQ(Run(args + " --log-level=debug"), 0) << Output();
  EXPECT_TRUE(Has(Output(), "[debug] Quests : WorldLogic")) << Output();
  ASSERT_EQ(Run(args + " --log-level error"), 0) << Output();
  EXPECT_FALSE(Has(Output(), "[warning]")) << Output();
}

TEST_F(ConsoleTest, WithoutAnyFontTheGameWarnsOnceAndRuns) {
  // A fontconfig setup that knows no font folder at all.
  const fs::path config = _dir / "fonts.conf";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the game reads it.
  std::ofstream(config)
      << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig></fontconfig>\n";
  const fs::path shot = _dir / "shot.png";
  ASSERT_EQ(RunWithEnvironment(
                "FONTCONFIG_FILE=" + config.string(),
                "--offscreen --seconds 0.5 --screenshot " + shot.string() + " --data-dir " + (_dir / "data").string()),
            0)
      << Output();
  const std::string shown = Output();
  const std::string warning = "[warning] Text: fontconfig knows no font for \"DejaVu Sans\"";
  EXPECT_TRUE(Has(shown, warning + " (install fonts-dejavu-core); texts are not drawn")) << shown;
  // The first and last match being at the same place means there is one. Two failed searches would
  // be equal as well, but the check above has already found the text.
  EXPECT_EQ(shown.find("[warning] Text:"), shown.rfind("[warning] Text:")) << "one warning: " << shown;
  EXPECT_FALSE(Has(shown, "[error]")) << shown;
  // The picture shows that the run reached its end without a font.
  EXPECT_TRUE(fs::exists(shot));
}

}  // namespace
