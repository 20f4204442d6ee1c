#include "platform/app/Application.h"

#include <vector>

#include "platform/core/Guard.h"

namespace platform {
namespace {
int g_targetFrameRate = -1;
bool g_quit = false;

struct Hook {
  std::string name;
  std::function<void()> run;
};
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
std::string_view Application::version() { return "0.1.0"; }
void Application::ResetStatics() {
  g_targetFrameRate = -1;
  g_quit = false;
}

void StartupHooks::Register(std::string name, std::function<void()> hook) {
  Hooks().push_back({std::move(name), std::move(hook)});
}

void StartupHooks::RunAll() {
  if (g_hooksRan) return;
  g_hooksRan = true;
  for (auto& h : Hooks()) Guarded("start-up hook " + h.name, h.run);
}

void StartupHooks::Reset() { g_hooksRan = false; }

}  // namespace platform
