/*
 * Turns the program's arguments into a CommandLine and builds the help text, both from the one
 * table kOptions. ParseCommandLine splits an argument into name and value, looks the name up with
 * Find and hands the value to that option's handler, which writes into the result. The Apply
 * functions are the handlers that can refuse a value; they do so through Fail, and parsing stops
 * at the first error.
 */
#include "app/CommandLine.h"

#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "platform/app/Application.h"
#include "platform/text/Numbers.h"
#include "platform/time/Clock.h"

namespace app {
namespace {

// One option: its name, the name of its value (none for a switch), its help line, and what it
// does: a switch sets something, a text option takes any non-empty text, a checked option
// returns false and sets `error` when its value is unusable.
struct Option {
  std::string_view name = {};
  std::string_view valueName = {};
  std::string_view help = {};
  // Each entry sets exactly one of these three handlers. ParseCommandLine tests onSwitch, then
  // onText, and otherwise calls onValue without a test, so an entry with none would call a null
  // pointer.
  void (*onSwitch)(CommandLine& cl) = nullptr;
  void (*onText)(CommandLine& cl, const std::string& value) = nullptr;
  bool (*onValue)(CommandLine& cl, const std::string& value, std::string& error) = nullptr;
};

// Returns false in every case, so a handler can set the message and refuse the value in one
// statement. For --seed -3 the message reads: --seed needs a non-negative whole number, got "-3".
bool Fail(std::string& error, std::string_view needs, const std::string& value) {
  error = std::string(needs) + ", got \"" + value + "\"";
  return false;
}

bool ApplySize(CommandLine& cl, const std::string& v, std::string& error) {
  const auto x = v.find('x');
  std::int64_t w = 0, h = 0;
  // The missing 'x' is tested before the parsing, because npos + 1 wraps to 0 and the height would
  // then be read from the whole text. "540x960" splits into 540 and 960.
  if (x == std::string::npos || !platform::TryParseInt(v.substr(0, x), w) ||
      !platform::TryParseInt(v.substr(x + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192)
    return Fail(error, "--size needs WIDTHxHEIGHT between 64 and 8192", v);
  // The range test above has to come first: both numbers are 64 bits wide and are narrowed to int
  // here.
  cl.window.width = static_cast<int>(w);
  cl.window.height = static_cast<int>(h);
  return true;
}

bool ApplyScreenshotEvery(CommandLine& cl, const std::string& v, std::string& error) {
  std::int64_t n = 0;
  if (!platform::TryParseInt(v, n) || n < 1 || n > 1000000)
    return Fail(error, "--screenshot-every needs a positive whole number of frames", v);
  cl.window.screenshotEvery = static_cast<int>(n);
  return true;
}

bool ApplyScene(CommandLine& cl, const std::string& v, std::string& error) {
  // Slashes and ".." are refused, so the value stays a bare name and cannot lead to another
  // folder. Whether such a scene exists is not tested here.
  if (v.find('/') != std::string::npos || v.find("..") != std::string::npos)
    return Fail(error, "--scene needs a scene name from content/Scenes", v);
  cl.scene = v;
  return true;
}

bool ApplySeconds(CommandLine& cl, const std::string& v, std::string& error) {
  double s = 0;
  // !(s >= 0) also catches NaN, which s < 0 would let through because every ordered comparison
  // with NaN is false. The upper bound keeps infinity out.
  if (!platform::TryParseInvariant(v, s) || !(s >= 0) || s > 1e7)
    return Fail(error, "--seconds needs a non-negative number", v);
  cl.run.seconds = s;
  // Records that the length was typed, which the number alone cannot show when it equals the
  // default.
  cl.secondsGiven = true;
  return true;
}

bool ApplySeed(CommandLine& cl, const std::string& v, std::string& error) {
  std::int64_t n = 0;
  // Parsed as a signed number so that a negative seed can be refused before the cast, which would
  // turn -1 into the largest unsigned value.
  if (!platform::TryParseInt(v, n) || n < 0) return Fail(error, "--seed needs a non-negative whole number", v);
  cl.run.seed = static_cast<std::uint64_t>(n);
  return true;
}

// --clock 2026-05-01T09:30:00: the local date and time the real-time clock stands at.
bool ApplyClock(CommandLine& cl, const std::string& v, std::string& error) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char rest = 0;
  const char* message = "--clock needs a local date and time YYYY-MM-DDTHH:MM:SS";
  // Exactly 6 means that all fields were read and nothing follows. A trailing character, as in
  // 2026-05-01T09:30:00Z, fills `rest` and makes it 7; without the seconds it is 5. The widths are
  // upper limits, so 2026-5-1T9:30:0 is accepted too.
  if (std::sscanf(v.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &rest) != 6)
    return Fail(error, message, v);
  // The pattern above checks only the form, not the ranges; an out_of_range from the conversion
  // becomes the same message as a malformed text.
  try {
    cl.run.fixedClockTicks = platform::Clock::FromDateTime(year, month, day, hour, minute, second);
  } catch (const std::out_of_range&) {
    return Fail(error, message, v);
  }
  return true;
}

bool ApplyLogLevel(CommandLine& cl, const std::string& v, std::string& error) {
  if (!platform::ParseLogLevel(v, cl.logLevel))
    return Fail(error, "--log-level needs debug, info, warning, error or none", v);
  return true;
}

// Usage lists the options in this order, and one entry is enough to make an option both parsed and
// documented. An option with a handler for values needs a valueName as well, or its help line
// would look like a switch. --headless and --offscreen write the same field, so the last one given
// wins.
const Option kOptions[] = {
    {.name = "--headless",
     .help = "run the whole game without rendering or sound, at a fixed step",
     .onSwitch = [](CommandLine& cl) { cl.mode = Mode::Headless; }},
    {.name = "--offscreen",
     .help = "render exactly as the window does, without a display",
     .onSwitch = [](CommandLine& cl) { cl.mode = Mode::Offscreen; }},
    {.name = "--seconds",
     .valueName = "S",
     .help = "simulated seconds to run (headless and offscreen default 10)",
     .onValue = ApplySeconds},
    {.name = "--screenshot",
     .valueName = "FILE",
     .help = "offscreen: write the last frame as PNG",
     .onText = [](CommandLine& cl, const std::string& v) { cl.window.screenshot = v; }},
    {.name = "--screenshot-every",
     .valueName = "N",
     .help = "offscreen: also every N frames, into --screenshot-dir",
     .onValue = ApplyScreenshotEvery},
    {.name = "--screenshot-dir",
     .valueName = "DIR",
     .help = "folder of the numbered screenshots (default screenshots)",
     .onText = [](CommandLine& cl, const std::string& v) { cl.window.screenshotDir = v; }},
    {.name = "--render-stats",
     .help = "window and offscreen: at exit, one line of draw calls, shader switches and triangles",
     .onSwitch = [](CommandLine& cl) { cl.renderStats = true; }},
    {.name = "--size", .valueName = "WxH", .help = "window size in pixels (default 540x960)", .onValue = ApplySize},
    {.name = "--fullscreen",
     .help = "fill the screen",
     .onSwitch = [](CommandLine& cl) { cl.window.fullscreen = true; }},
    {.name = "--scene",
     .valueName = "NAME",
     .help = "start with content/Scenes/NAME.json instead of the loader scene",
     .onValue = ApplyScene},
    {.name = "--touch-script",
     .valueName = "FILE",
     .help = "replay timed pointer events as real input",
     .onText = [](CommandLine& cl, const std::string& v) { cl.run.touchScript = v; }},
    {.name = "--content",
     .valueName = "DIR",
     .help = "game data folder (default: the built-in content)",
     .onText = [](CommandLine& cl, const std::string& v) { cl.run.contentDir = v; }},
    {.name = "--data-dir",
     .valueName = "DIR",
     .help = "where saved progress lives (default $XDG_DATA_HOME/parcel-town)",
     .onText = [](CommandLine& cl, const std::string& v) { cl.run.dataDir = v; }},
    {.name = "--reset-progress",
     .help = "start from empty saved progress",
     .onSwitch = [](CommandLine& cl) { cl.run.resetProgress = true; }},
    {.name = "--autoplay",
     .help = "a bot plays the game through pointer input",
     .onSwitch = [](CommandLine& cl) { cl.autoplay = true; }},
    {.name = "--seed", .valueName = "N", .help = "seed of every random draw (default 1)", .onValue = ApplySeed},
    {.name = "--clock",
     .valueName = "DATE",
     .help = "the clock stands at this local YYYY-MM-DDTHH:MM:SS for the run (reproducible runs)",
     .onValue = ApplyClock},
    {.name = "--state-out",
     .valueName = "FILE",
     .help = "write the game state as JSON at exit",
     .onText = [](CommandLine& cl, const std::string& v) { cl.run.stateOut = v; }},
    {.name = "--log-level",
     .valueName = "L",
     .help = "debug, info, warning, error or none (default info: what a player needs)",
     .onValue = ApplyLogLevel},
    {.name = "--version",
     .help = "print the version and exit",
     .onSwitch = [](CommandLine& cl) { cl.showVersion = true; }},
    {.name = "--help", .help = "this text (also -h)", .onSwitch = [](CommandLine& cl) { cl.showHelp = true; }},
};

const Option* Find(std::string_view name) {
  // The short form has no entry of its own; it is mapped here, before the search.
  if (name == "-h") name = "--help";
  for (const Option& option : kOptions)
    if (option.name == name) return &option;
  return nullptr;
}

}  // namespace

std::string VersionLine() { return "parcel-town " + std::string(platform::Application::version()) + "\n"; }

std::string Usage() {
  std::string text = "Parcel Town " + std::string(platform::Application::version()) +
                     "\nUsage: parcel-town [options]\n"
                     "  (no mode)               play in a window; without a display, run offscreen with screenshots\n";
  for (const Option& option : kOptions) {
    std::string head = "  " + std::string(option.name);
    if (!option.valueName.empty()) head += " " + std::string(option.valueName);
    // Pads the name column to 26 characters, with at least one space after a longer name: "
    // --seconds S" has 13 characters and gets 13 spaces, while a head of 30 would grow to 31.
    head.resize(std::max<std::size_t>(head.size() + 1, 26), ' ');
    text += head + std::string(option.help) + "\n";
  }
  text += "An option's value may also follow it after '=': --seconds=5.\n";
  return text;
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only arguments that start with "--" are split, and only at the first '=': --data-dir=a=b
    // gives the value "a=b". Without a split `equals` is npos, and substr below then takes the
    // whole argument as the name.
    const std::size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
    const std::string name = arg.substr(0, equals);
    const Option* option = Find(name);
    if (!option) {
      error = "unknown option \"" + name + "\"";
      return std::nullopt;
    }
    if (option->onSwitch) {
      if (equals != std::string::npos) {
        error = "option " + name + " takes no value, got \"" + arg + "\"";
        return std::nullopt;
      }
      option->onSwitch(cl);
      continue;
    }
    std::string value;
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // Moves the loop past the value as well. The next argument is taken as it stands, even with
      // a leading dash, so --seconds -1 gets the range message of ApplySeconds.
      value = args[++i];
    } else {
      error = "option " + name + " needs a value";
      return std::nullopt;
    }
    // Catches both --scene= and an empty next argument, so no handler ever sees an empty value.
    if (value.empty()) {
      error = "option " + name + " needs a value, got an empty one";
      return std::nullopt;
    }
    if (option->onText)
      option->onText(cl, value);
    else if (!option->onValue(cl, value, error))
      return std::nullopt;
  }
  return cl;
}

}  // namespace app
