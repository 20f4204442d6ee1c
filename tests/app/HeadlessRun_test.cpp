/*
 * Runs the program without a visible window and checks the files it writes, the statistics it
 * prints and the code it exits with. Simulated time advances at 60 frames a second, which is where
 * the expected frame numbers come from. Code 2 stands for arguments or input scripts that are
 * refused, and code 1 for a start that fails after the arguments were accepted. Each test keeps
 * its saves and output in its own folder.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/RunFixture.h"
#include "platform/data/Json.h"

namespace {

namespace fs = std::filesystem;
using HeadlessRunTest = app_test::RunTest;

TEST_F(HeadlessRunTest, RunsTheStartSceneAndWritesTheState) {
  // Neither level of this path exists yet, so the program has to create both.
  const fs::path data = _dir / "data" / "nested";
  const fs::path state = _dir / "state.json";
  ASSERT_EQ(Run("--headless --seconds 2 --seed 7 --data-dir " + data.string() + " --state-out " + state.string()), 0)
      << Output();
  EXPECT_TRUE(fs::exists(data / "prefs.db"));  // a missing data folder is created
  platform::Json dump = platform::Json::parse(Read(state));
  EXPECT_EQ(dump["scene"], "Loader");
  // 2 s at 60 frames a second.
  EXPECT_EQ(dump["frame"], 120);
  ASSERT_TRUE(dump["objects"].is_array());
  ASSERT_FALSE(dump["objects"].empty());
  // The loop skips every other object, so without this flag a scene lacking the camera would pass
  // unnoticed.
  bool found = false;
  for (const auto& o : dump["objects"]) {
    if (o["name"] != "Main Camera") continue;
    found = true;
    EXPECT_EQ(o["tag"], "MainCamera");
    EXPECT_EQ(o["components"][0]["type"], "Transform");
    EXPECT_EQ(o["components"][1]["type"], "Camera");
  }
  EXPECT_TRUE(found);
  EXPECT_TRUE(dump["prefs"].is_object());
}

TEST_F(HeadlessRunTest, OffscreenRunWritesScreenshots) {
  const fs::path shot = _dir / "shot.png";
  // Half a second is 30 frames, so a picture every 15 gives frames 15 and 30. The last frame of
  // the run is included.
  ASSERT_EQ(Run("--offscreen --seconds 0.5 --screenshot " + shot.string() + " --screenshot-every 15 --screenshot-dir " +
                (_dir / "frames").string() + " --data-dir " + (_dir / "d").string()),
            0)
      << Output();
  // A size above 1000 bytes rules out an empty or barely started file.
  EXPECT_GT(fs::file_size(shot), 1000u);
  EXPECT_TRUE(fs::exists(_dir / "frames" / "frame_00015.png"));
  EXPECT_TRUE(fs::exists(_dir / "frames" / "frame_00030.png"));
}

TEST_F(HeadlessRunTest, OffscreenRunReportsWhatItsFramesDrew) {
  ASSERT_EQ(Run("--offscreen --seconds 0.5 --render-stats --data-dir " + (_dir / "d").string()), 0) << Output();
  const std::string out = Output();
  const std::size_t at = out.find("parcel-town: render: last frame ");
  ASSERT_NE(at, std::string::npos) << out;
  int all = 0, scene = 0, ui = 0, switches = 0, frames = 0;
  long long triangles = 0;
  // sscanf returns how many numbers it stored, so 6 means the line matched as far as the frame
  // count. `triangles` is a long long to fit %lld.
  ASSERT_EQ(std::sscanf(out.c_str() + at,
                        "parcel-town: render: last frame %d draw calls (3D %d, UI %d), %d shader switches, %lld "
                        "triangles; %d frames",
                        &all, &scene, &ui, &switches, &triangles, &frames),
            6)
      << out;
  // The total must split fully into 3D and UI. The 3D part may be zero, as only the UI is required
  // to draw here.
  EXPECT_EQ(all, scene + ui);
  EXPECT_GT(ui, 0) << "the loader scene shows its terms";
  EXPECT_GT(switches, 0);
  EXPECT_GT(triangles, 0);
  EXPECT_EQ(frames, 30);
  // The option is accepted without drawing, but prints no line.
  EXPECT_EQ(Run("--headless --seconds 0.5 --render-stats --data-dir " + (_dir / "d").string()), 0) << Output();
  EXPECT_EQ(Output().find("render:"), std::string::npos) << "a headless run draws nothing";
}

TEST_F(HeadlessRunTest, TouchScriptIsReplayedAndBadOneRefused) {
  const std::string data = " --data-dir " + (_dir / "d").string();
  EXPECT_EQ(Run("--headless --seconds 1 --touch-script " + std::string(PT_TEST_DATA_DIR) + "/touch/drag.json" + data),
            0)
      << Output();
  // Same command with another script: it is refused with code 2, and the message names the file
  // and the entry.
  EXPECT_EQ(
      Run("--headless --seconds 1 --touch-script " + std::string(PT_TEST_DATA_DIR) + "/touch/bad_phase.json" + data),
      2);
  EXPECT_NE(Output().find("bad_phase.json: entry 1"), std::string::npos) << Output();
}

TEST_F(HeadlessRunTest, BadOptionsAreRefused) {
  EXPECT_EQ(Run("--headless --seconds soon"), 2);
  EXPECT_NE(Output().find("--seconds needs a non-negative number"), std::string::npos);
  EXPECT_EQ(Run("--frobnicate"), 2);
  EXPECT_NE(Output().find("unknown option"), std::string::npos);
  // A content folder that does not exist counts as a bad option, hence 2 and not 1.
  EXPECT_EQ(Run("--headless --content " + (_dir / "missing").string()), 2);
  EXPECT_EQ(Run("--size 10by20"), 2);
  EXPECT_NE(Output().find("--size needs WIDTHxHEIGHT"), std::string::npos);
  EXPECT_EQ(Run("--scene ../../etc/passwd"), 2);
}

TEST_F(HeadlessRunTest, MissingStartConfigurationFailsClearly) {
  // The folder exists but is empty, so it gets past the option check and fails later, when the
  // configuration is looked for.
  fs::create_directories(_dir / "content" / "Configs");
  EXPECT_EQ(
      Run("--headless --seconds 1 --content " + (_dir / "content").string() + " --data-dir " + (_dir / "d").string()),
      1);
  EXPECT_NE(Output().find("GameConfig"), std::string::npos);
}

}  // namespace
