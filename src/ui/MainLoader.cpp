/*
 * Lets the game scene load only after the terms are accepted. Start goes straight to loading when
 * the acceptance is stored; otherwise it opens the terms popup and decides when that closes.
 * Loading runs as a routine that updates the bar and the percent texts once a frame, and a popup
 * that could not be shown ends in RefuseToStart.
 */
#include "ui/MainLoader.h"

#include <charconv>
#include <cmath>

#include "foundation/config/ConfigHandler.h"
#include "platform/app/Application.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/routines/Waits.h"
#include "platform/scene/SceneManager.h"
#include "ui/GameScreen.h"
#include "ui/Popup.h"

namespace ui {

platform::Ref<MainLoader> MainLoader::_instance;

const foundation::SceneNames& MainLoader::Scenes() { return foundation::ConfigHandler::Game()->SceneNames; }

void MainLoader::Awake() { _instance = platform::Ref<MainLoader>(this); }

void MainLoader::Start() {
  if (platform::Prefs::GetInt(kLicenseAcceptKey, 0) != 0) {
    StartLoadingGameScene();
    return;
  }
  GameScreen* screen = GameScreen::Instance();
  if (!screen) {
    RefuseToStart("there is no GameScreen in the loader scene to show them on");
    return;
  }
  // The callback can outlive this object, so it holds a reference that it checks before use.
  platform::Ref<MainLoader> self(this);
  // The popup closes when the terms are accepted; a popup that cannot be shown closes at once
  // without them, and then the game does not start.
  screen->OpenPopup<Popup>(
      "LicensePopup", {},
      [self] {
        MainLoader* loader = self.Get();
        // Refusing the terms quits the game, and that must not be reported as a failure to show
        // them.
        if (!loader || platform::Application::quitRequested()) return;
        if (platform::Prefs::GetInt(kLicenseAcceptKey, 0) != 0)
          loader->StartLoadingGameScene();
        else
          loader->RefuseToStart("no popup template \"LicensePopup\" could be opened");
      },
      true);
}

void MainLoader::RefuseToStart(std::string_view why) {
  platform::Application::Fail("The terms of use could not be shown (" + std::string(why) +
                              "); the game does not start without them being accepted");
}

void MainLoader::StartLoadingGameScene() { StartRoutine(LoadGameScene()); }

// Takes a fraction and rounds it to a whole percent: 0.456 fills the bar to 0.456 and shows "46%".
void MainLoader::ShowProgress(float progress) {
  if (platform::Image* bar = fillBar.Get()) bar->SetFillAmount(progress);
  char buffer[16];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long>(std::lround(progress * 100.f)));
  std::string text(buffer, result.ptr);
  text += '%';
  for (auto& percent : percents)
    if (platform::Text* t = percent.Get()) t->text = text;
}

platform::Routine MainLoader::LoadGameScene() {
  std::shared_ptr<platform::AsyncOperation> load = platform::SceneManager::LoadSceneAsync(Scenes().Game);
  if (!load) co_return;
  // Holds the scene switch back until the loop below has shown the progress and seen it reach 0.9.
  load->allowSceneActivation = false;
  // Testing the error too ends the routine when loading fails, where waiting for isDone alone
  // could go on forever.
  while (!load->isDone() && load->error().empty()) {
    ShowProgress(load->progress());
    if (load->progress() >= 0.9f) load->allowSceneActivation = true;
    co_await platform::NextFrame{};
  }
}

}  // namespace ui
