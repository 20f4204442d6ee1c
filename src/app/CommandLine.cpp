#include "app/CommandLine.h"

#include "platform/text/Numbers.h"

namespace app {

std::string Usage() {
  return "Usage: parcel-town [options]\n"
         "  (no mode)               play in a window; without a display, run offscreen with screenshots\n"
         "  --headless              run the whole game without rendering or sound, at a fixed step\n"
         "  --offscreen             render exactly as the window does, without a display\n"
         "  --seconds S             simulated seconds to run (headless and offscreen default 10)\n"
         "  --screenshot FILE       offscreen: write the last frame as PNG\n"
         "  --screenshot-every N    offscreen: also every N frames, into --screenshot-dir\n"
         "  --screenshot-dir DIR    folder of the numbered screenshots (default screenshots)\n"
         "  --size WxH              window size in pixels (default 540x960)\n"
         "  --fullscreen            fill the screen\n"
         "  --scene NAME            start with content/Scenes/NAME.json instead of the loader scene\n"
         "  --touch-script FILE     replay timed pointer events as real input\n"
         "  --content DIR           game data folder (default: the built-in content)\n"
         "  --data-dir DIR          where saved progress lives (default $XDG_DATA_HOME/parcel-town)\n"
         "  --reset-progress        start from empty saved progress\n"
         "  --autoplay              a bot plays the game through pointer input\n"
         "  --seed N                seed of every random draw (default 1)\n"
         "  --state-out FILE        write the game state as JSON at exit\n"
         "  --log-level L           info, warning, error or none (default info)\n"
         "  --help                  this text\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        error = "option " + a + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--headless") {
      cl.mode = Mode::Headless;
    } else if (a == "--offscreen") {
      cl.mode = Mode::Offscreen;
    } else if (a == "--fullscreen") {
      cl.window.fullscreen = true;
    } else if (a == "--size") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      const auto x = v->find('x');
      std::int64_t w = 0, h = 0;
      if (x == std::string::npos || !platform::TryParseInt(v->substr(0, x), w) ||
          !platform::TryParseInt(v->substr(x + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192) {
        error = "--size needs WIDTHxHEIGHT between 64 and 8192, got \"" + *v + "\"";
        return std::nullopt;
      }
      cl.window.width = static_cast<int>(w);
      cl.window.height = static_cast<int>(h);
    } else if (a == "--screenshot") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      cl.window.screenshot = *v;
    } else if (a == "--screenshot-dir") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      cl.window.screenshotDir = *v;
    } else if (a == "--screenshot-every") {
      const std::string* v = value();
      std::int64_t n = 0;
      if (!v) return std::nullopt;
      if (!platform::TryParseInt(*v, n) || n < 1 || n > 1000000) {
        error = "--screenshot-every needs a positive whole number of frames, got \"" + *v + "\"";
        return std::nullopt;
      }
      cl.window.screenshotEvery = static_cast<int>(n);
    } else if (a == "--scene") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      if (v->empty() || v->find('/') != std::string::npos || v->find("..") != std::string::npos) {
        error = "--scene needs a scene name from content/Scenes, got \"" + *v + "\"";
        return std::nullopt;
      }
      cl.scene = *v;
    } else if (a == "--touch-script") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      cl.run.touchScript = *v;
    } else if (a == "--help" || a == "-h") {
      cl.showHelp = true;
    } else if (a == "--reset-progress") {
      cl.run.resetProgress = true;
    } else if (a == "--autoplay") {
      cl.autoplay = true;
    } else if (a == "--seconds") {
      const std::string* v = value();
      double s = 0;
      if (!v) return std::nullopt;
      if (!platform::TryParseInvariant(*v, s) || !(s >= 0) || s > 1e7) {
        error = "--seconds needs a non-negative number, got \"" + *v + "\"";
        return std::nullopt;
      }
      cl.run.seconds = s;
      cl.secondsGiven = true;
    } else if (a == "--seed") {
      const std::string* v = value();
      std::int64_t n = 0;
      if (!v) return std::nullopt;
      if (!platform::TryParseInt(*v, n) || n < 0) {
        error = "--seed needs a non-negative whole number, got \"" + *v + "\"";
        return std::nullopt;
      }
      cl.run.seed = static_cast<std::uint64_t>(n);
    } else if (a == "--content") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      cl.run.contentDir = *v;
    } else if (a == "--data-dir") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      cl.run.dataDir = *v;
    } else if (a == "--state-out") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      cl.run.stateOut = *v;
    } else if (a == "--log-level") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      if (!platform::ParseLogLevel(*v, cl.logLevel)) {
        error = "--log-level needs info, warning, error or none, got \"" + *v + "\"";
        return std::nullopt;
      }
    } else {
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  return cl;
}

}  // namespace app
