/*
 * Drives the whole game through a settings round trip: switch sound, music and language, leave,
 * start again, and check that the choices held both on screen and in the stored preferences. A
 * test hands Play() a list of steps, small functions that return true once they are done and false
 * to be called again. Some steps push mouse events, others wait for a popup or a number of calls,
 * and others copy what the scene shows into locals that are checked after the run. The data folder
 * is what carries state from one run to the next, so the fixture clears it before and after the
 * test.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/WindowSteps.h"
#include "audio/BackgroundSound.h"
#include "audio/SoundFx.h"
#include "platform/app/Application.h"
#include "platform/app/WindowRunner.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefs.h"
#include "platform/scene/Engine.h"
#include "platform/text/StringTable.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/SceneFixture.h"
#include "ui/GameScreen.h"
#include "ui/SettingsPopup.h"
#include "ui/StartGamePopup.h"

namespace {

namespace fs = std::filesystem;
using platform::Vec2;

// The shipped game in the real windowed loop (SDL's offscreen driver) over a real SQLite file,
// for a returning player (terms accepted, tutorial done, as an earlier run stored them). Taps are
// SDL mouse events; the test reads the scene only to know where to tap and what happened.
class SettingsTest : public ::testing::Test {
 protected:
  using Step = app_test::Step;

  // The two preferences are flushed to the file before the last reset, so that the first run can
  // start from stored data like any later one.
  SettingsTest() {
    _dataDir = fs::temp_directory_path() / ("pt-settings-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_dataDir);
    // The values are copied into strings here because setenv may invalidate the pointers getenv
    // returned.
    for (const char* name : {"LC_ALL", "LANG"})
      if (const char* v = std::getenv(name)) _locale.emplace_back(name, v);
    // LC_ALL outranks LANG, so setting it alone fixes the starting language whatever the machine
    // uses.
    setenv("LC_ALL", "en_US.UTF-8", 1);
    testing_support::ResetAllStatics();
    platform::Prefs::Use(platform::SqlitePrefs::Open(_dataDir));
    platform::Prefs::SetInt("LicenseAccept", 1);
    platform::Prefs::SetInt("tutorial.State", 1);
    platform::Prefs::Flush();
    testing_support::ResetAllStatics();
  }
  ~SettingsTest() override {
    // Unset first, so a variable that was absent before the test stays absent; a saved value is
    // put back by the loop.
    unsetenv("LC_ALL");
    for (const auto& [name, value] : _locale) setenv(name.c_str(), value.c_str(), 1);
    testing_support::ResetAllStatics();
    fs::remove_all(_dataDir);
  }

  // One run of the game from the loader through the steps; false when no GL context could be made.
  bool Play(const std::vector<Step>& steps) {
    testing_support::ResetAllStatics();
    return app_test::PlaySteps(_dataDir, steps, _engine);
  }

  // Takes a point in drawable pixels with the origin at the bottom left; SDL wants window units
  // from the top left. With a 1080x1920 drawable in a 540x960 window, (540, 479) becomes x = 540 *
  // 540 / 1080 = 270 and y = (1920 - 1 - 479) * 960 / 1920 = 720.
  static void Mouse(Uint32 type, Vec2 screen) {
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GL_GetDrawableSize(w, &dw, &dh);
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(std::lround(screen.x * ww / dw));
    e.button.y = static_cast<int>(std::lround((dh - 1 - screen.y) * wh / dh));
    // SDL copies the event into its queue, so the local may go out of scope.
    SDL_PushEvent(&e);
  }
  // Taps the centre of the top popup's element at `path`.
  static Step Tap(std::string path) {
    // The path is captured by value because the step runs long after Tap() has returned. The
    // lookup happens when the step runs, so a popup must be open by then.
    return [path] {
      auto* rect = dynamic_cast<platform::RectTransform*>(Top()->transform()->Find(path));
      EXPECT_NE(rect, nullptr) << path;
      // Done even on failure: the expectation has already recorded it, and returning false would
      // repeat the step.
      if (!rect) return true;
      Mouse(SDL_MOUSEBUTTONDOWN, rect->ScreenRect().center());
      Mouse(SDL_MOUSEBUTTONUP, rect->ScreenRect().center());
      return true;
    };
  }
  static ui::Popup* Top() {
    ui::GameScreen* screen = ui::GameScreen::Instance();
    return screen ? screen->TopPopup() : nullptr;
  }
  // The top popup once it is a T and has faded in fully, or null.
  template <class T>
  static T* Shown() {
    // The cast gives null both for no popup and for one of another type.
    auto* top = dynamic_cast<T*>(Top());
    if (!top || top->isClosed()) return nullptr;
    platform::Transform* window = top->transform()->Find("Window");
    auto* group = window ? window->gameObject()->GetComponent<platform::CanvasGroup>() : nullptr;
    // A window without a CanvasGroup never counts as shown.
    return group && group->alpha == 1.f ? top : nullptr;
  }
  template <class T>
  static Step UntilShown() {
    return [] { return Shown<T>() != nullptr; };
  }
  static Step Do(std::function<void()> action) {
    return [action] {
      action();
      return true;
    };
  }
  static Step Wait(int frames) {
    // The counter is shared because copying a std::function copies its captures. Wait(3) returns
    // false, false, then true on its third call.
    auto left = std::make_shared<int>(frames);
    return [left] { return --*left <= 0; };
  }
  static bool IsOn(const char* toggle) {
    return Top()->transform()->Find(toggle)->gameObject()->GetComponent<platform::Toggle>()->isOn();
  }
  // Overload of the template above, chosen by its argument: the text of the label at `path` in the
  // top popup.
  static std::string Shown(const char* path) {
    return Top()->transform()->Find(path)->gameObject()->GetComponent<platform::Text>()->GetText();
  }
  // Live effects, and how many of them are muted.
  std::pair<int, int> Effects() const {
    int all = 0, muted = 0;
    for (audio::SoundFx* fx : _engine->FindObjectsOfType<audio::SoundFx>()) {
      ++all;
      muted += fx->GetComponent<platform::AudioSource>()->mute();
    }
    return {all, muted};
  }
  static bool MusicMuted() {
    // True proves that music exists and is muted; false can also mean there is no music source
    // yet.
    audio::BackgroundSound* music = audio::BackgroundSound::Instance();
    return music && music->src && music->src->mute();
  }

  fs::path _dataDir;
  platform::Engine* _engine = nullptr;

 private:
  // Name and value of each locale variable that was set before the test.
  std::vector<std::pair<std::string, std::string>> _locale;
};

TEST_F(SettingsTest, SwitchesAndLanguageLastAcrossARestartAndMuteTheSound) {
  std::pair<int, int> effectsAfterSoundOff, effectsAfterReopen;
  // These start at the opposite of what is expected, so a step that never ran fails its check.
  bool musicBefore = true, musicAfterOff = false, musicAtRestart = false;
  std::string playBefore, playAfterRestart, titleAfterSwitch;
  bool soundShownAtRestart = true, musicShownAtRestart = true;
  bool settingsButtonShown = false;

  ASSERT_TRUE(Play({
      UntilShown<ui::StartGamePopup>(),
      Do([&] {
        playBefore = Shown("Window/PlayButton/Label");
        settingsButtonShown = Top()->transform()->Find("Window/Menu/SettingsButton")->gameObject()->activeSelf();
        musicBefore = MusicMuted();
      }),
      Tap("Window/Menu/SettingsButton"),
      UntilShown<ui::SettingsPopup>(),
      Tap("Window/SoundToggle"),
      Wait(3),
      Do([&] { effectsAfterSoundOff = Effects(); }),
      Tap("Window/MusicToggle"),
      Wait(3),
      Do([&] { musicAfterOff = MusicMuted(); }),
      Tap("Window/RussianButton"),
      Wait(3),
      Do([&] { titleAfterSwitch = Shown("Window/Title"); }),
      Tap("Window/CloseButton"),
      UntilShown<ui::StartGamePopup>(),
  }));
  EXPECT_TRUE(settingsButtonShown) << "the settings popup exists, so its button is shown";
  EXPECT_EQ(playBefore, "Play") << "LC_ALL=en_US.UTF-8";
  EXPECT_FALSE(musicBefore);
  // Without this the next check would pass on 0 == 0.
  EXPECT_GE(effectsAfterSoundOff.first, 1) << "the toggle's click";
  EXPECT_EQ(effectsAfterSoundOff.second, effectsAfterSoundOff.first) << "every playing effect is muted at once";
  EXPECT_TRUE(musicAfterOff) << "the music is muted at once";
  EXPECT_EQ(titleAfterSwitch, "Настройки");

  // Same data folder, with LC_ALL still English, so Russian text here can only come from the
  // stored choice.
  ASSERT_TRUE(Play({
      UntilShown<ui::StartGamePopup>(),
      Do([&] {
        playAfterRestart = Shown("Window/PlayButton/Label");
        musicAtRestart = MusicMuted();
      }),
      Tap("Window/Menu/SettingsButton"),
      Wait(2),
      Do([&] { effectsAfterReopen = Effects(); }),
      UntilShown<ui::SettingsPopup>(),
      Do([&] {
        soundShownAtRestart = IsOn("Window/SoundToggle");
        musicShownAtRestart = IsOn("Window/MusicToggle");
      }),
  }));
  EXPECT_EQ(playAfterRestart, "Играть") << "the stored choice wins over LC_ALL";
  EXPECT_TRUE(musicAtRestart);
  EXPECT_FALSE(soundShownAtRestart);
  EXPECT_FALSE(musicShownAtRestart);
  EXPECT_GE(effectsAfterReopen.first, 1) << "the click of opening the settings";
  EXPECT_EQ(effectsAfterReopen.second, effectsAfterReopen.first) << "new effects start muted";

  // Reopens the file so the values come from disk, not from what the run left in memory. The -1
  // defaults differ from the expected 0, so a key that was never written fails.
  testing_support::ResetAllStatics();
  platform::Prefs::Use(platform::SqlitePrefs::Open(_dataDir));
  EXPECT_EQ(platform::Prefs::GetInt("SoundState", -1), 0);
  EXPECT_EQ(platform::Prefs::GetInt("MusicState", -1), 0);
  EXPECT_EQ(platform::Prefs::GetString("Settings.Language", ""), "ru");
  EXPECT_EQ(platform::Prefs::GetInt("LicenseAccept", 0), 1) << "the saved progress is kept";
}

}  // namespace
