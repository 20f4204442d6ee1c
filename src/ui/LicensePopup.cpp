/*
 * Accept stores the acceptance before closing, because the loader looks for it when the popup
 * closes; Exit asks the application to quit and stores nothing.
 */
#include "ui/LicensePopup.h"

#include "audio/SoundPlayer.h"
#include "platform/app/Application.h"
#include "platform/prefs/Prefs.h"

namespace ui {

void LicensePopup::Fields(platform::FieldVisitor& v) {
  Popup::Fields(v);
  v.Field("URL", URL);
}

void LicensePopup::OpenURL() {
  audio::SoundPlayer::PlaySoundFx("Click");
  platform::Application::OpenURL(URL);
}

void LicensePopup::Accept() {
  if (isClosed()) return;
  audio::SoundPlayer::PlaySoundFx("Click");
  platform::Prefs::SetInt(kAcceptKey, 1);
  Close();
}

void LicensePopup::Exit() {
  if (isClosed()) return;
  platform::Application::Quit();
}

}  // namespace ui
