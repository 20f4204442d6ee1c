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
  bool autoplay = false;  // the bot plays
  bool showHelp = false;
};

// Parses the arguments (without the program name). On bad input returns nothing and sets `error`.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
std::string Usage();

}  // namespace app
