#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/data/Json.h"

namespace {

namespace fs = std::filesystem;

class HeadlessRunTest : public ::testing::Test {
 protected:
  HeadlessRunTest() {
    _dir = fs::temp_directory_path() / ("pt-run-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_dir);
    fs::create_directories(_dir);
  }
  ~HeadlessRunTest() override { fs::remove_all(_dir); }

  int Run(const std::string& args) {
    std::string cmd = std::string(PT_APP_EXE) + " " + args + " >" + (_dir / "out.txt").string() + " 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Output() const { return Read(_dir / "out.txt"); }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path _dir;
};

TEST_F(HeadlessRunTest, RunsTheStartSceneAndWritesTheState) {
  const fs::path data = _dir / "data" / "nested";
  const fs::path state = _dir / "state.json";
  ASSERT_EQ(Run("--headless --seconds 2 --seed 7 --data-dir " + data.string() + " --state-out " + state.string()), 0)
      << Output();
  EXPECT_TRUE(fs::exists(data / "prefs.db"));  // a missing data folder is created
  platform::Json dump = platform::Json::parse(Read(state));
  EXPECT_EQ(dump["scene"], "Loader");
  EXPECT_EQ(dump["frame"], 120);
  ASSERT_TRUE(dump["objects"].is_array());
  ASSERT_FALSE(dump["objects"].empty());
  EXPECT_EQ(dump["objects"][0]["name"], "Loader");
  EXPECT_EQ(dump["objects"][0]["components"][0]["type"], "Transform");
  EXPECT_TRUE(dump["prefs"].is_object());
}

TEST_F(HeadlessRunTest, BadOptionsAreRefusedWithUsage) {
  EXPECT_EQ(Run("--headless --seconds soon"), 2);
  EXPECT_NE(Output().find("--seconds needs a non-negative number"), std::string::npos);
  EXPECT_EQ(Run("--frobnicate"), 2);
  EXPECT_NE(Output().find("unknown option"), std::string::npos);
  EXPECT_EQ(Run("--headless --content " + (_dir / "missing").string()), 2);
}

TEST_F(HeadlessRunTest, MissingStartConfigurationFailsClearly) {
  fs::create_directories(_dir / "content" / "Configs");
  EXPECT_EQ(Run("--headless --seconds 1 --content " + (_dir / "content").string() + " --data-dir " +
                (_dir / "d").string()),
            1);
  EXPECT_NE(Output().find("GameConfig"), std::string::npos);
}

}  // namespace
