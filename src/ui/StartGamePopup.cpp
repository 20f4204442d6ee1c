#include "ui/StartGamePopup.h"

#include "audio/SoundPlayer.h"
#include "ui/GameScreen.h"

namespace ui {

platform::Ref<StartGamePopup> StartGamePopup::_instance;

namespace {
void OpenOverStart(const char* name) {
  if (GameScreen* screen = GameScreen::Instance()) screen->OpenPopup<Popup>(name, true);
}
}  // namespace

void StartGamePopup::OpenSettings() {
  audio::SoundPlayer::PlaySoundFx("Click");
  if (GameScreen* screen = GameScreen::Instance()) screen->Settings();
}

void StartGamePopup::OpenQuestsPopup() { OpenOverStart("QuestsPopup"); }
void StartGamePopup::OpenStickyFactorPopup() { OpenOverStart("StickyFactorPopup"); }
void StartGamePopup::OpenSkinPopup() { OpenOverStart("SkinsPopup"); }

}  // namespace ui
