/*
 * On creation the popup registers itself as the instance and checks each button's target against
 * PopupsConfig. Presses are then passed to the current GameScreen, and do nothing beyond the
 * settings click when there is no screen. The names checked in OnAwake must match those opened
 * below, or a button's visibility would no longer reflect its popup.
 */
#include "ui/StartGamePopup.h"

#include <exception>
#include <string>

#include "audio/SoundPlayer.h"
#include "platform/log/Log.h"
#include "platform/scene/RefCodec.h"
#include "ui/GameScreen.h"
#include "ui/PopupsConfig.h"
#include "ui/PopupsHandler.h"

namespace ui {

platform::Ref<StartGamePopup> StartGamePopup::_instance;

namespace {
void OpenOverStart(const char* name) {
  if (GameScreen* screen = GameScreen::Instance()) screen->OpenPopup<Popup>(name, true);
}

// A config that throws is logged and treated as not listing the popup, so the button is hidden and
// the start popup still finishes waking.
bool Listed(std::string_view name) {
  try {
    return PopupsHandler::FindTemplate(PopupsConfig::Get(), name) != nullptr;
  } catch (const std::exception& e) {
    platform::Log::Error(std::string("Popups config: ") + e.what());
    return false;
  }
}

// Checked once from OnAwake; a later config change does not update the buttons.
void ShowWhenListed(const platform::Ref<platform::GameObject>& button, std::string_view popup) {
  if (platform::GameObject* go = button.Get()) go->SetActive(Listed(popup));
}
}  // namespace

void StartGamePopup::Fields(platform::FieldVisitor& v) {
  Popup::Fields(v);
  v.Field("_settingsButton", _settingsButton);
  v.Field("_questsButton", _questsButton);
  v.Field("_dailyRewardButton", _dailyRewardButton);
  v.Field("_skinsButton", _skinsButton);
}

void StartGamePopup::OnAwake() {
  _instance = platform::Ref<StartGamePopup>(this);
  ShowWhenListed(_settingsButton, "SettingsPopup");
  ShowWhenListed(_questsButton, "QuestsPopup");
  ShowWhenListed(_dailyRewardButton, "StickyFactorPopup");
  ShowWhenListed(_skinsButton, "SkinsPopup");
}

// Plays its own click and uses the screen's Settings, unlike the three openers below.
void StartGamePopup::OpenSettings() {
  audio::SoundPlayer::PlaySoundFx("Click");
  if (GameScreen* screen = GameScreen::Instance()) screen->Settings();
}

void StartGamePopup::OpenQuestsPopup() { OpenOverStart("QuestsPopup"); }
void StartGamePopup::OpenStickyFactorPopup() { OpenOverStart("StickyFactorPopup"); }
void StartGamePopup::OpenSkinPopup() { OpenOverStart("SkinsPopup"); }

}  // namespace ui
