#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/prefs/SqlitePrefs.h"

namespace app_test {

namespace fs = std::filesystem;

// Runs the real program in a fresh temporary folder and reads what it wrote.
class RunTest : public ::testing::Test {
 protected:
  RunTest() {
    _dir = fs::temp_directory_path() / ("pt-run-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_dir);
    fs::create_directories(_dir);
  }
  ~RunTest() override { fs::remove_all(_dir); }

  int Run(const std::string& args) { return System(std::string(PT_APP_EXE) + " " + args); }
  // Runs it from the test's folder with `environment` changed as env(1) takes it ("NAME=value",
  // "-u NAME").
  int RunWithEnvironment(const std::string& environment, const std::string& args) {
    return System("cd " + _dir.string() + " && env " + environment + " " + PT_APP_EXE + " " + args);
  }
  int System(const std::string& command) {
    const std::string cmd = command + " >" + (_dir / "out.txt").string() + " 2>&1";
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

  // " --data-dir <the test's data folder>", for the command line.
  std::string DataDir() const { return " --data-dir " + (_dir / "data").string(); }
  // The preference stored in the data folder's SQLite file itself, or nothing.
  std::optional<platform::PrefEntry> Stored(const std::string& key) const {
    auto store = platform::SqlitePrefs::Open(_dir / "data");
    for (const auto& entry : store->LoadAll())
      if (entry.key == key) return entry;
    return std::nullopt;
  }

  fs::path _dir;
};

}  // namespace app_test
