/*
 * Checks how the game picks its language and how the settings popup changes it. The stored choice,
 * the locale variables and the string table are shared by the whole process, so each case sets
 * them anew before calling GameLanguage::Init. The popup tests load the shipped content and push
 * pointer events at the centre of a control, then compare the texts drawn with the preferences
 * written.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "foundation/config/ObjectConfig.h"
#include "platform/app/Application.h"
#include "platform/data/Resources.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/text/StringTable.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/GameLanguage.h"
#include "ui/ScreenFixture.h"
#include "ui/SettingsPopup.h"

namespace {

using platform::StringTable;

// LC_ALL and LANG for one test, put back afterwards.
class Locale {
 public:
  Locale(const char* lcAll, const char* lang) {
    // Both old values must be saved before either variable is overwritten, or the destructor would
    // put back the test's own values.
    Keep("LC_ALL", _lcAll);
    Keep("LANG", _lang);
    Set("LC_ALL", lcAll);
    Set("LANG", lang);
  }
  ~Locale() {
    Set("LC_ALL", _lcAll ? _lcAll->c_str() : nullptr);
    Set("LANG", _lang ? _lang->c_str() : nullptr);
  }

 private:
  static void Keep(const char* name, std::optional<std::string>& slot) {
    // Copies the text, since the pointer from getenv may stop being valid once the variable is
    // changed. An unset variable leaves the slot empty, and the destructor then unsets it again.
    if (const char* v = std::getenv(name)) slot = v;
  }
  static void Set(const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  std::optional<std::string> _lcAll, _lang;
};

class LanguagesTest : public testing_support::SceneTest {};

TEST_F(LanguagesTest, TheStoredChoiceWinsOverTheSystemLanguage) {
  struct Case {
    const char* lcAll;
    const char* lang;
    const char* stored;  // null: nothing stored
    const char* language;
  } cases[] = {
      {"ru_RU.UTF-8", nullptr, nullptr, "ru"}, {nullptr, "ru_RU.UTF-8", nullptr, "ru"},
      {"C", "ru_RU.UTF-8", nullptr, "en"},     {"de_DE.UTF-8", nullptr, nullptr, "en"},
      {nullptr, nullptr, nullptr, "en"},       {"ru_RU.UTF-8", nullptr, "en", "en"},
      {"en_US.UTF-8", nullptr, "ru", "ru"},    {"ru_RU.UTF-8", nullptr, "../../etc/x", "ru"},
      {"ru_RU.UTF-8", nullptr, "de", "ru"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("LC_ALL=") + (c.lcAll ? c.lcAll : "-") + " LANG=" + (c.lang ? c.lang : "-") +
                 " stored=" + (c.stored ? c.stored : "-"));
    Locale locale(c.lcAll, c.lang);
    platform::Prefs::DeleteAll();
    if (c.stored) platform::Prefs::SetString(ui::GameLanguage::kPrefKey, c.stored);
    // Starts every row from the same language, so a Russian result must come from Init and not
    // from the row before.
    StringTable::SetLanguage("en");
    ui::GameLanguage::Init();
    EXPECT_EQ(StringTable::Language(), c.language);
  }
}

TEST_F(LanguagesTest, AChoiceWithoutATableIsRefused) {
  EXPECT_TRUE(ui::GameLanguage::Choose("ru"));
  EXPECT_EQ(platform::Prefs::GetString(ui::GameLanguage::kPrefKey, ""), "ru");
  // The names are matched exactly, including case, and a refusal leaves both the active language
  // and the stored choice as they were.
  for (const char* language : {"de", "", "..", "en/../ru", "RU"}) {
    SCOPED_TRACE(language);
    EXPECT_FALSE(ui::GameLanguage::Choose(language));
    EXPECT_EQ(StringTable::Language(), "ru");
    EXPECT_EQ(platform::Prefs::GetString(ui::GameLanguage::kPrefKey, ""), "ru");
  }
}

TEST_F(LanguagesTest, AKeyMissingFromOneTableShowsTheEnglishTextAndIsReportedOnce) {
  platform::GameObject* go = platform::UI::CreateObject("Label");
  auto* label = go->AddComponent<platform::Text>();
  label->text = "fallback in the file";
  // The Russian table lacks this key. The label then shows the English table's text, which ranks
  // above the text set on the label itself.
  label->key = "test.englishOnly";
  ASSERT_TRUE(ui::GameLanguage::Choose("ru"));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(label->GetText(), "Only in English");
  // Three direct reads and three frames give the label many chances to ask again, and still one
  // warning is expected.
  Frames(3);
  int reports = 0;
  for (const std::string& m : log.Messages(platform::LogLevel::Warning))
    reports += m.find("no text for 'test.englishOnly'") != std::string::npos;
  EXPECT_EQ(reports, 1);
  label->key = "hud.district";
  EXPECT_EQ(label->GetText(), "РАЙОН {0}") << "a key the table has";
}

// The shipped settings popup, tapped through the input queue.
class SettingsPopupTest : public ui_test::ScreenTest {
 protected:
  SettingsPopupTest() {
    platform::Resources::SetContentRoot(PT_CONTENT_DIR);
    // Has to follow the change of content root, so that the popup configuration is loaded from the
    // shipped content.
    foundation::ObjectConfig::ResetStatics();
    platform::InputSystem::Of(engine()).SetScreenSize(platform::Vec2(1080, 1920));
  }
  ui::SettingsPopup* Open() {
    screen->Settings();
    Frames(30);
    return dynamic_cast<ui::SettingsPopup*>(screen->TopPopup());
  }
  void Tap(ui::Popup* popup, const std::string& path) {
    auto* rect = static_cast<platform::RectTransform*>(popup->transform()->Find(path));
    // A failed assertion returns from Tap alone; the calling test carries on without the tap.
    ASSERT_NE(rect, nullptr) << path;
    const platform::Vec2 at = rect->ScreenRect().center();
    platform::InputSystem::Of(engine()).Push({platform::PointerPhase::Down, 0, at});
    platform::InputSystem::Of(engine()).Push({platform::PointerPhase::Up, 0, at});
    Frames(3);
  }
  static std::string Shown(ui::Popup* popup, const std::string& path) {
    // Expects the path to exist and to carry a Text; nothing here checks for null.
    return popup->transform()->Find(path)->gameObject()->GetComponent<platform::Text>()->GetText();
  }
};

TEST_F(SettingsPopupTest, TheLanguageButtonsSwitchEveryTextAndStoreTheChoice) {
  ui::SettingsPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  const std::string version(platform::Application::version());
  EXPECT_EQ(Shown(popup, "Window/Title"), "Settings");
  EXPECT_EQ(Shown(popup, "Window/BuildVersion"), "Build version: " + version);
  EXPECT_FALSE(popup->transform()->Find("Window/BundleVersion")->gameObject()->activeSelf());

  Tap(popup, "Window/RussianButton");
  EXPECT_EQ(StringTable::Language(), "ru");
  EXPECT_EQ(platform::Prefs::GetString(ui::GameLanguage::kPrefKey, ""), "ru");
  EXPECT_EQ(Shown(popup, "Window/Title"), "Настройки");
  EXPECT_EQ(Shown(popup, "Window/SoundToggle/Label"), "Звук");
  EXPECT_EQ(Shown(popup, "Window/BuildVersion"), "Версия сборки: " + version);

  Tap(popup, "Window/EnglishButton");
  EXPECT_EQ(platform::Prefs::GetString(ui::GameLanguage::kPrefKey, ""), "en");
  EXPECT_EQ(Shown(popup, "Window/Title"), "Settings");
}

TEST_F(SettingsPopupTest, SwitchesShowAndStoreTheirState) {
  // Stored before opening, because the popup takes the state of its switches from the preferences
  // when it opens.
  platform::Prefs::SetInt("SoundState", 0);
  ui::SettingsPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  auto toggle = [popup](const char* path) {
    return popup->transform()->Find(path)->gameObject()->GetComponent<platform::Toggle>();
  };
  EXPECT_FALSE(toggle("Window/SoundToggle")->isOn()) << "opened with \"SoundState\" 0";
  // Nothing is stored for music, and a missing value counts as on.
  EXPECT_TRUE(toggle("Window/MusicToggle")->isOn());
  EXPECT_FALSE(platform::Prefs::HasKey("MusicState")) << "showing the state writes nothing";

  struct Step {
    const char* toggle;
    // The values expected in the preferences after the tap; -1 means the key is still absent.
    // Sound goes from 0 to 1 while music stays unwritten, then music goes from its default on to 0
    // and back to 1, and last sound returns to 0.
    int sound, music;
  } steps[] = {{"Window/SoundToggle", 1, -1},
               {"Window/MusicToggle", 1, 0},
               {"Window/MusicToggle", 1, 1},
               {"Window/SoundToggle", 0, 1}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.toggle);
    Tap(popup, s.toggle);
    EXPECT_EQ(platform::Prefs::GetInt("SoundState", -1), s.sound);
    EXPECT_EQ(platform::Prefs::GetInt("MusicState", -1), s.music);
  }
}

}  // namespace
