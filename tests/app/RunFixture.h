#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

  fs::path _dir;
};

}  // namespace app_test
