#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <thread>

#include "app/Png.h"
#include "app/RunFixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kClock = " --clock 2026-12-25T10:00:00";

// The whole town played by the real program and its bot from an empty data folder.
class TownFinishTest : public app_test::RunTest {
 protected:
  // "bot: town complete at N s": N, or -1 when the line is not there.
  static double CompletedAt(const std::string& out) {
    std::smatch m;
    static const std::regex line("bot: town complete at ([0-9.]+) s");
    return std::regex_search(out, m, line) ? std::stod(m[1]) : -1.0;
  }
  // What was bought and built, read from the stored keys: houses paid for, sites built,
  // districts' progress, upgrade levels and the open skins.
  std::map<std::string, std::string> Purchases(const fs::path& data) const {
    static const std::regex kept(
        R"((.*_completed|.*_paid|.*_built|.*_progress_\d+|upgrades\..*|Skins|CompletedStages))");
    std::map<std::string, std::string> found;
    auto store = platform::SqlitePrefs::Open(data);
    for (const auto& entry : store->LoadAll()) {
      if (!std::regex_match(entry.key, kept)) continue;
      if (entry.key == "Skins") {
        const std::size_t at = entry.text.find("\"OpenedIndexes\":");
        found[entry.key] = entry.text.substr(at, entry.text.find(']', at) - at + 1);
      } else {
        found[entry.key] = entry.kind == platform::PrefKind::Text ? entry.text : std::to_string(entry.intValue);
      }
    }
    return found;
  }
  // Starts the program and kills it with SIGKILL after `wall` seconds of real time.
  void RunAndKill(const std::string& args, double wall) {
    const std::string command = std::string("exec ") + PT_APP_EXE + " " + args + " >/dev/null 2>&1";
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    std::this_thread::sleep_for(std::chrono::duration<double>(wall));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
  }
  static std::string Tail(const std::string& out) { return out.substr(out.size() > 3000 ? out.size() - 3000 : 0); }
};

// Share of the screen that is not the sky's blue, over the part the HUD leaves free.
double TownShare(const app_test::Png& png) { return 1.0 - png.ShareNear(0, 300, 1080, 1700, 0x8F, 0xD3, 0xFF, 30); }
// The coin counter at the top left: its coin icon.
double CoinShare(const app_test::Png& png) { return png.ShareNear(70, 1790, 140, 1860, 0xFA, 0xC3, 0x37, 50); }
// The finale's panel (cream) and its continue button (green).
double PanelShare(const app_test::Png& png) { return png.ShareNear(95, 1050, 135, 1250, 0xFF, 0xF8, 0xEC, 30); }
double ButtonShare(const app_test::Png& png) { return png.ShareNear(260, 860, 820, 1000, 0x3C, 0xC8, 0xA0, 40); }

// From an empty folder the bot opens every district, buys every house, builds every site and
// sees the finale within an hour; it taps the popup's button where it is drawn. The finale
// seen in a window: the run is replayed to just before the finish, then continued offscreen.
TEST_F(TownFinishTest, FromAnEmptyFolderTheBotFinishesTheTownWithinAnHour) {
  ASSERT_EQ(Run("--headless --autoplay --seconds 3600 --reset-progress" + std::string(kClock) + DataDir()), 0)
      << Tail(Output());
  const std::string out = Output();
  const double finished = CompletedAt(out);
  ASSERT_GT(finished, 0.0) << Tail(out);
  EXPECT_LE(finished, 3600.0);
  EXPECT_NE(out.find("bot: closed the town complete popup"), std::string::npos) << Tail(out);
  EXPECT_NE(out.find(": town complete (earned "), std::string::npos) << "the timeline's last milestone";
  auto completed = Stored("Town.Completed");
  ASSERT_TRUE(completed) << Tail(out);
  EXPECT_EQ(completed->intValue, 1);
  // Every house the town sells was bought and every site built: the summary counts them.
  EXPECT_NE(out.find(", town complete"), std::string::npos) << Tail(out);

  // The same run again, stopped two seconds before the finish, then continued in offscreen mode
  // with a frame kept every fifth of a second (after a restart the bot needs some 25 s to finish).
  const fs::path frames = _dir / "frames";
  const std::string replay = " --data-dir " + (_dir / "replay").string();
  ASSERT_EQ(Run("--headless --autoplay --reset-progress --seconds " + std::to_string(finished - 2.0) + kClock + replay),
            0);
  ASSERT_EQ(Run("--offscreen --autoplay --seconds 28 --size 540x960 --screenshot-every 12 --screenshot-dir " +
                frames.string() + " --screenshot " + (_dir / "finished.png").string() + kClock + replay),
            0)
      << Tail(Output());
  EXPECT_NE(Output().find("bot: town complete at "), std::string::npos) << Tail(Output());
  int popupFrames = 0;
  for (const auto& file : fs::directory_iterator(frames)) {
    const app_test::Png png = app_test::Load(file.path());
    if (PanelShare(png) > 0.6 && ButtonShare(png) > 0.5) ++popupFrames;
  }
  EXPECT_GE(popupFrames, 1) << "a frame shows the finale's panel and its button";
  const app_test::Png last = app_test::Load(_dir / "finished.png");
  ASSERT_GT(last.width, 0);
  EXPECT_GT(TownShare(last), 0.6) << "the finished town fills the screen";
  EXPECT_GT(CoinShare(last), 0.2) << "the coin counter is drawn";
  // Gone once its button was tapped: the panel's colour alone may be a pale pavement's, so the
  // popup is its panel and its button together, as in the frames above.
  EXPECT_FALSE(PanelShare(last) > 0.6 && ButtonShare(last) > 0.5)
      << "the popup is gone once its button was tapped (panel " << PanelShare(last) << ", button " << ButtonShare(last)
      << ")";
}

// A run killed at a random moment and started again over the same folder goes on from what was
// saved and still finishes; nothing bought before the kill is lost.
TEST_F(TownFinishTest, ARunKilledAtARandomMomentContinuesAndStillFinishes) {
  std::mt19937 random(20261225);
  const double wall = std::uniform_real_distribution<double>(3.0, 9.0)(random);
  RunAndKill("--headless --autoplay --seconds 100000 --reset-progress" + std::string(kClock) + DataDir(), wall);
  const std::map<std::string, std::string> before = Purchases(_dir / "data");
  ASSERT_FALSE(before.empty()) << "the kill after " << wall << " s came after a first purchase";

  ASSERT_EQ(Run("--headless --autoplay --seconds 3600" + std::string(kClock) + DataDir()), 0) << Tail(Output());
  const std::string out = Output();
  EXPECT_GT(CompletedAt(out), 0.0) << Tail(out);
  auto completed = Stored("Town.Completed");
  ASSERT_TRUE(completed) << Tail(out);
  EXPECT_EQ(completed->intValue, 1);
  const std::map<std::string, std::string> after = Purchases(_dir / "data");
  for (const auto& [key, value] : before) {
    ASSERT_TRUE(after.count(key)) << key << " is gone after the restart";
    if (key == "Skins") {
      EXPECT_GE(after.at(key).size(), value.size()) << "skins open before the kill: " << value;
      EXPECT_EQ(after.at(key).substr(0, value.size() - 1), value.substr(0, value.size() - 1));
    } else if (key != "CompletedStages") {
      EXPECT_GE(std::stoll(after.at(key)), std::stoll(value)) << key;
    } else {
      EXPECT_EQ(after.at(key).rfind(value, 0), 0u) << "districts opened before the kill: " << value;
    }
  }
}

// The first frames of a fresh install: the town is drawn around the character and the HUD's
// coin counter is up.
TEST_F(TownFinishTest, TheStartIsDrawnWithTheTownAndTheHud) {
  const fs::path shot = _dir / "start.png";
  ASSERT_EQ(Run("--offscreen --autoplay --seconds 3 --reset-progress --size 540x960 --screenshot " + shot.string() +
                kClock + DataDir()),
            0)
      << Tail(Output());
  const app_test::Png png = app_test::Load(shot);
  ASSERT_EQ(png.width, 540);
  EXPECT_GT(TownShare(png), 0.6);
  EXPECT_GT(CoinShare(png), 0.2);
  EXPECT_LT(PanelShare(png), 0.3) << "no finale at the start";
}

}  // namespace
