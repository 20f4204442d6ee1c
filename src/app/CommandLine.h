#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/app/HeadlessRunner.h"
#include "platform/app/WindowRunner.h"
#include "platform/log/Log.h"

namespace app {

enum class Mode { Window, Offscreen, Headless };

struct CommandLine {
  Mode mode = Mode::Window;
  platform::RunOptions run;
  platform::WindowOptions window;
  bool secondsGiven = false;
  std::string scene;  // start scene instead of the configured loader scene
  platform::LogLevel logLevel = platform::LogLevel::Info;
  bool autoplay = false;     // the bot plays
  bool renderStats = false;  // window and offscreen: a line of what the frames cost to draw, at exit
  bool showHelp = false;
  bool showVersion = false;
};

// Parses the arguments (without the program name). An option's value follows it as the next
// argument or after '=' in the same one (--seconds 5, --seconds=5). On bad input returns nothing
// and sets `error` to one line naming the option.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
// The --help text: the version and every option.
std::string Usage();
// The --version line.
std::string VersionLine();

}  // namespace app
