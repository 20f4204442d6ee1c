/*
 * Turns presses on the pause and tutorial popups into game events. Both kinds raise Pause; only
 * the pause popup raises Restart, and it closes itself after either event.
 */
#include "ui/PausePopup.h"

#include "audio/SoundPlayer.h"
#include "foundation/events/EventKeys.h"
#include "foundation/events/EventManager.h"
#include "platform/scene/RefCodec.h"

namespace ui {

void PausePopup::Fields(platform::FieldVisitor& v) {
  Popup::Fields(v);
  v.Field("_coinsCountText", _coinsCountText);
}

void PausePopup::OnStart() { audio::SoundPlayer::PlaySoundFx("Click"); }

void PausePopup::Resume() {
  // Close sets the closed flag, so a second press stops here. Without this check it would raise
  // Pause again and undo the first toggle.
  if (isClosed()) return;
  audio::SoundPlayer::PlaySoundFx("Click");
  foundation::EventManager::Invoke(foundation::MainEnumEvent::Pause);
  Close();
}

void PausePopup::Home() {
  if (isClosed()) return;
  audio::SoundPlayer::PlaySoundFx("Click");
  foundation::EventManager::Invoke(foundation::MainEnumEvent::Restart);
  Close();
}

void TutorialPopup::Pause() { foundation::EventManager::Invoke(foundation::MainEnumEvent::Pause); }
void TutorialPopup::Unpause() { foundation::EventManager::Invoke(foundation::MainEnumEvent::Pause); }

}  // namespace ui
