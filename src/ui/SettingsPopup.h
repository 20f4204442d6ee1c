#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/Popup.h"

namespace ui {

// One language button of the settings: the language it chooses and the picture that shows it is
// the current one.
struct LanguageChoice {
  std::string language;
  platform::Ref<platform::Image> background;
  void Fields(platform::FieldVisitor& v);
};

// Sound and music switches ("SoundState", "MusicState": 1 on, 0 off), the language and the build
// version. A switch applies at once to every sound already playing and to the music.
class SettingsPopup : public Popup {
  PT_REFLECT(ui, SettingsPopup)

 public:
  static constexpr std::string_view BuildVersionPrefix = "Build version: ";
  static constexpr std::string_view BundleVersionPrefix = "Bundle version: ";
  static constexpr std::string_view kSoundKey = "SoundState";
  static constexpr std::string_view kMusicKey = "MusicState";

  // Toggle callbacks: store the toggle's current state.
  void SetSound(bool value);
  void SetMusic(bool value);
  // Shows every text in `language` from now on and stores the choice.
  void SetLanguage(std::string language);

  void Update() override;
  void Fields(platform::FieldVisitor& v) override;

 protected:
  void OnAwake() override;
  void OnStart() override;

 private:
  void ShowTexts();
  void ShowLanguage();

  platform::Ref<platform::Toggle> _soundToggle;
  platform::Ref<platform::Toggle> _musicToggle;
  platform::Ref<platform::Text> _scoreText;
  platform::Ref<platform::Text> _buildVersionText;
  platform::Ref<platform::Text> _bundleVersionText;
  std::vector<LanguageChoice> _languages;
  platform::Color _chosenColor{0.235f, 0.784f, 0.627f, 1.f};
  platform::Color _otherColor{0.8f, 0.82f, 0.86f, 1.f};
  std::uint64_t _shownRevision = 0;
};

}  // namespace ui
