/*
 * Runs the command-line parser on argument lists alone, so no game is started. Three tables or
 * lists of input cover its contract: options with a value, switches, and input it refuses. A parse
 * gives either a filled CommandLine or an empty optional with one line in the error string, and
 * the tests read whichever half applies. The accepted values are turned back into text, so that
 * one string comparison serves every type of field.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/text/Numbers.h"
#include "platform/time/Clock.h"

namespace {

using app::CommandLine;

// The list holds the options only, with no program name in front.
std::optional<CommandLine> Parse(std::vector<std::string> args, std::string& error) {
  return app::ParseCommandLine(args, error);
}

// Every option with a value, read back from what it set.
struct ValueCase {
  const char* option;
  const char* value;
  // Prints the field back in the spelling of `value`, so a row must use the form the printer
  // gives: "2.5" for the seconds, not "2.50".
  std::function<std::string(const CommandLine&)> read;
};

TEST(CommandLine, EveryValueTakesBothTheSeparateAndTheEqualsForm) {
  const std::vector<ValueCase> cases = {
      {"--seconds", "2.5", [](const CommandLine& c) { return platform::FormatInvariant(c.run.seconds); }},
      {"--screenshot", "out.png", [](const CommandLine& c) { return c.window.screenshot.string(); }},
      {"--screenshot-every", "15", [](const CommandLine& c) { return std::to_string(c.window.screenshotEvery); }},
      {"--screenshot-dir", "shots", [](const CommandLine& c) { return c.window.screenshotDir.string(); }},
      {"--size", "300x400",
       [](const CommandLine& c) { return std::to_string(c.window.width) + "x" + std::to_string(c.window.height); }},
      {"--scene", "Showcase", [](const CommandLine& c) { return c.scene; }},
      {"--touch-script", "taps.json", [](const CommandLine& c) { return c.run.touchScript.string(); }},
      {"--content", "/opt/content", [](const CommandLine& c) { return c.run.contentDir.string(); }},
      {"--data-dir", "/tmp/a=b", [](const CommandLine& c) { return c.run.dataDir.string(); }},
      {"--seed", "7", [](const CommandLine& c) { return std::to_string(c.run.seed); }},
      {"--state-out", "state.json", [](const CommandLine& c) { return c.run.stateOut.string(); }},
      {"--clock", "2026-05-01T09:30:07",
       [](const CommandLine& c) {
         // An unset clock reads as tick 0 here instead of throwing from inside the reader.
         const platform::DateTimeParts t = platform::Clock::ToDateTime(c.run.fixedClockTicks.value_or(0));
         char text[32];
         // The zero padding matters: month 5 has to come back as "05" to equal the text that went
         // in.
         std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                       t.second);
         return std::string(text);
       }},
      {"--log-level", "debug", [](const CommandLine& c) { return std::string(platform::LogLevelName(c.logLevel)); }},
  };
  for (const ValueCase& c : cases) {
    // Each row is parsed twice, as two arguments and as one joined by "=". The data folder
    // "/tmp/a=b" makes the second form "--data-dir=/tmp/a=b", which must be split at its first "="
    // only.
    for (const std::vector<std::string>& args : {std::vector<std::string>{c.option, c.value},
                                                 std::vector<std::string>{std::string(c.option) + "=" + c.value}}) {
      std::string error;
      const auto parsed = Parse(args, error);
      // An assertion, because the next line dereferences the result.
      ASSERT_TRUE(parsed) << args[0] << ": " << error;
      EXPECT_EQ(c.read(*parsed), c.value) << args[0];
    }
  }
}

TEST(CommandLine, SwitchesAndVersion) {
  std::string error;
  // All switches go into one call, so none may undo another, and asking for the version does not
  // discard the rest.
  const auto parsed = Parse({"--headless", "--autoplay", "--reset-progress", "--fullscreen", "--version"}, error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ(parsed->mode, app::Mode::Headless);
  EXPECT_TRUE(parsed->autoplay);
  EXPECT_TRUE(parsed->run.resetProgress);
  EXPECT_TRUE(parsed->window.fullscreen);
  EXPECT_TRUE(parsed->showVersion);
  EXPECT_FALSE(parsed->showHelp);
  EXPECT_EQ(parsed->logLevel, platform::LogLevel::Info) << "the default level is the player's";
  EXPECT_TRUE(Parse({"-h"}, error)->showHelp);
  EXPECT_FALSE(Parse({"--offscreen=", "--headless"}, error)) << "a switch takes no value, not even empty";
}

TEST(CommandLine, BadInputIsRefusedInOneLineNamingTheOption) {
  // Whole messages are compared, so their wording is part of the contract. An unknown option is
  // named without its value, while a switch given a value is quoted in full. A missing value and
  // an empty one read differently. Well-formed values can still be out of range, such as 32x32 or
  // month 13.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--frobnicate"}, "unknown option \"--frobnicate\""},
      {{"--frobnicate=1"}, "unknown option \"--frobnicate\""},
      {{"frobnicate"}, "unknown option \"frobnicate\""},
      {{"--headless=yes"}, "option --headless takes no value, got \"--headless=yes\""},
      {{"--headless", "--seconds"}, "option --seconds needs a value"},
      {{"--seconds="}, "option --seconds needs a value, got an empty one"},
      {{"--data-dir", ""}, "option --data-dir needs a value, got an empty one"},
      {{"--seconds=soon"}, "--seconds needs a non-negative number, got \"soon\""},
      {{"--seconds", "-1"}, "--seconds needs a non-negative number, got \"-1\""},
      {{"--size=10by20"}, "--size needs WIDTHxHEIGHT between 64 and 8192, got \"10by20\""},
      {{"--size", "32x32"}, "--size needs WIDTHxHEIGHT between 64 and 8192, got \"32x32\""},
      {{"--screenshot-every=0"}, "--screenshot-every needs a positive whole number of frames, got \"0\""},
      {{"--seed=-3"}, "--seed needs a non-negative whole number, got \"-3\""},
      {{"--scene=../../etc/passwd"}, "--scene needs a scene name from content/Scenes, got \"../../etc/passwd\""},
      {{"--clock=tomorrow"}, "--clock needs a local date and time YYYY-MM-DDTHH:MM:SS, got \"tomorrow\""},
      {{"--clock=2026-13-01T00:00:00"},
       "--clock needs a local date and time YYYY-MM-DDTHH:MM:SS, got \"2026-13-01T00:00:00\""},
      {{"--clock=2026-05-01T09:30:00Z"},
       "--clock needs a local date and time YYYY-MM-DDTHH:MM:SS, got \"2026-05-01T09:30:00Z\""},
      {{"--log-level=verbose"}, "--log-level needs debug, info, warning, error or none, got \"verbose\""},
  };
  for (const auto& [args, message] : cases) {
    // A fresh string for each row, so that a message left by the row before cannot pass for this
    // one.
    std::string error;
    EXPECT_FALSE(Parse(args, error)) << args[0];
    EXPECT_EQ(error, message) << args[0];
  }
}

}  // namespace
