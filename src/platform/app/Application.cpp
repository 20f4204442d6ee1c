/*
 * Holds process-wide run state in file-level variables: settings, the quit request, the first
 * failure and the start-up hooks. Quit and Fail record their request and return; the run loops
 * poll quitRequested and failure between frames and act on them there. OpenURL checks an address
 * before it reaches the installed opener. A further run in the same process needs both
 * ResetStatics and StartupHooks::Reset first.
 */
#include "platform/app/Application.h"

#include <cctype>
#include <vector>

#include "platform/core/Guard.h"
#include "platform/log/Log.h"

namespace platform {
namespace {
int g_targetFrameRate = -1;
bool g_quit = false;
std::function<bool(const std::string&)> g_urlOpener;
std::string g_lastUrl;
std::string g_failure;

bool IsWebAddress(std::string_view url) {
  auto startsWithNoCase = [url](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  if (!startsWithNoCase("http://") && !startsWithNoCase("https://")) return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  return true;
}

struct Hook {
  std::string name;
  std::function<void()> run;
};
// Built on first use, so a hook can be registered from another source file's static
// initialisation.
std::vector<Hook>& Hooks() {
  static std::vector<Hook> hooks;
  return hooks;
}
bool g_hooksRan = false;
}  // namespace

int Application::targetFrameRate() { return g_targetFrameRate; }
void Application::SetTargetFrameRate(int frameRate) { g_targetFrameRate = frameRate; }
void Application::Quit() { g_quit = true; }
bool Application::quitRequested() { return g_quit; }
std::string_view Application::version() { return PT_VERSION; }
bool Application::OpenURL(std::string_view url) {
  if (!IsWebAddress(url)) {
    Log::Error("Application: refusing to open \"" + std::string(url) + "\": only http and https addresses are opened");
    return false;
  }
  g_lastUrl = std::string(url);
  if (!g_urlOpener) {
    Log::Info("Application: would open " + g_lastUrl + " (no browser in this mode)");
    return true;
  }
  return g_urlOpener(g_lastUrl);
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) { g_urlOpener = std::move(opener); }
const std::string& Application::lastOpenedUrl() { return g_lastUrl; }

void Application::Fail(std::string_view message) {
  constexpr std::size_t kMaxMessage = 1000;  // one readable line, whatever the data held
  std::string line(message.substr(0, kMaxMessage));
  if (message.size() > kMaxMessage) line += "...";
  Log::Error(line);
  // An empty string means "no failure" to the run loops, so an empty message is stored as a fixed
  // text instead.
  if (g_failure.empty()) g_failure = line.empty() ? std::string("unknown failure") : line;
}

const std::string& Application::failure() { return g_failure; }

void Application::ResetStatics() {
  g_failure.clear();
  g_targetFrameRate = -1;
  g_quit = false;
  g_urlOpener = nullptr;
  g_lastUrl.clear();
}

void StartupHooks::Register(std::string name, std::function<void()> hook) {
  Hooks().push_back({std::move(name), std::move(hook)});
}

void StartupHooks::RunAll() {
  if (g_hooksRan) return;
  // Set before the loop, so a hook that itself calls RunAll does not start the hooks again.
  g_hooksRan = true;
  for (auto& h : Hooks()) Guarded("start-up hook " + h.name, h.run);
}

// The registered hooks stay in the list; the next RunAll runs them again.
void StartupHooks::Reset() { g_hooksRan = false; }

}  // namespace platform
