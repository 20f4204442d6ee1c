/*
 * Keeps the popup's controls in step with Prefs and the string table. Opening reads the stored
 * switches and marks the current language; a press stores the new state first and then raises the
 * sound events. Update compares string table revisions, so a language change made elsewhere also
 * reaches the texts.
 */
#include "ui/SettingsPopup.h"

#include "audio/SoundPlayer.h"
#include "platform/app/Application.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefCodec.h"
#include "platform/text/Localize.h"
#include "ui/GameLanguage.h"

namespace ui {

void LanguageChoice::Fields(platform::FieldVisitor& v) {
  v.Field("language", language);
  v.Field("background", background);
}

void SettingsPopup::Fields(platform::FieldVisitor& v) {
  Popup::Fields(v);
  v.Field("_soundToggle", _soundToggle);
  v.Field("_musicToggle", _musicToggle);
  v.Field("_scoreText", _scoreText);
  v.Field("_buildVersionText", _buildVersionText);
  v.Field("_bundleVersionText", _bundleVersionText);
  v.Field("_languages", _languages);
  v.Field("_chosenColor", _chosenColor);
  v.Field("_otherColor", _otherColor);
}

void SettingsPopup::OnAwake() {
  ShowTexts();
  if (platform::Text* bundle = _bundleVersionText.Get()) bundle->gameObject()->SetActive(false);
}

void SettingsPopup::OnStart() {
  // Shown without telling the callbacks: showing the stored state writes nothing.
  if (platform::Toggle* t = _soundToggle.Get()) t->SetIsOnWithoutNotify(platform::Prefs::GetInt(kSoundKey, 1) == 1);
  // A missing key counts as on; any stored number other than 1 shows as off.
  if (platform::Toggle* t = _musicToggle.Get()) t->SetIsOnWithoutNotify(platform::Prefs::GetInt(kMusicKey, 1) == 1);
  ShowLanguage();
}

void SettingsPopup::Update() {
  if (_shownRevision != platform::StringTable::Revision()) ShowTexts();
}

void SettingsPopup::ShowTexts() {
  // Remembered even when there is no text to fill, so Update does not call this again every frame.
  _shownRevision = platform::StringTable::Revision();
  if (platform::Text* build = _buildVersionText.Get())
    build->SetText(
        platform::FormatText(platform::Localize("settings.buildVersion"), {platform::Application::version()}));
}

void SettingsPopup::ShowLanguage() {
  const std::string& current = platform::StringTable::Language();
  // Recolours every choice, not just the new one, so the previous language loses its mark.
  for (const LanguageChoice& choice : _languages)
    if (platform::Image* image = choice.background.Get())
      image->SetColor(choice.language == current ? _chosenColor : _otherColor);
}

// The argument is ignored and the toggle itself is read, so the stored value matches what is on
// screen. Without a toggle nothing is stored, yet the events still fire.
void SettingsPopup::SetSound(bool) {
  audio::SoundPlayer::PlaySoundFx("Click");
  if (platform::Toggle* t = _soundToggle.Get()) platform::Prefs::SetInt(kSoundKey, t->isOn() ? 1 : 0);
  // Comes after the store, so a listener that reads the key finds the new value.
  audio::SoundPlayer::InvokeEvents();
}

void SettingsPopup::SetMusic(bool) {
  audio::SoundPlayer::PlaySoundFx("Click");
  if (platform::Toggle* t = _musicToggle.Get()) platform::Prefs::SetInt(kMusicKey, t->isOn() ? 1 : 0);
  audio::SoundPlayer::InvokeEvents();
}

void SettingsPopup::SetLanguage(std::string language) {
  audio::SoundPlayer::PlaySoundFx("Click");
  // When the choice is refused, the texts and the marked button stay as they were.
  if (!GameLanguage::Choose(language)) return;
  ShowTexts();
  ShowLanguage();
}

}  // namespace ui
