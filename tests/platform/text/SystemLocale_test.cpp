/*
 * Checks how a locale name is reduced to a language code, and which environment variable supplies
 * that name. The second test changes the real process environment, so a guard object restores it
 * on exit.
 */
#include "platform/text/SystemLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

TEST(SystemLocale, LanguageOfALocaleName) {
  struct Case {
    const char* locale;
    const char* language;
  } cases[] = {
      {"ru_RU.UTF-8", "ru"},
      {"en_GB.UTF-8", "en"},
      {"de_DE@euro", "de"},
      {"pt-BR", "pt"},
      {"fr", "fr"},
      {"RU_ru", "ru"},
      {"fil_PH", "fil"},
      {"C", ""},
      {"C.UTF-8", ""},
      {"POSIX", ""},
      {"", ""},
      {"x", ""},
      {"english", ""},
      {"12_34", ""},
      {"ru;rm -rf", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::LanguageOfLocale(c.locale), c.language) << c.locale;
}

// Sets the locale variables for one case and puts the old ones back.
class LocaleVariables {
 public:
  LocaleVariables() {
    for (int i = 0; i < 2; ++i)
      if (const char* v = std::getenv(kNames[i])) _old[i] = v;
  }
  ~LocaleVariables() {
    for (int i = 0; i < 2; ++i) Set(kNames[i], _old[i] ? _old[i]->c_str() : nullptr);
  }
  static void Set(const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }

 private:
  static constexpr const char* kNames[2] = {"LC_ALL", "LANG"};
  // An empty optional records that the variable was unset, which differs from being set to "".
  std::optional<std::string> _old[2];
};

TEST(SystemLocale, LcAllWinsOverLang) {
  LocaleVariables keep;
  struct Case {
    const char* lcAll;
    const char* lang;
    const char* language;
  } cases[] = {
      {"ru_RU.UTF-8", "en_US.UTF-8", "ru"},
      {nullptr, "ru_RU.UTF-8", "ru"},
      {"", "ru_RU.UTF-8", "ru"},
      {"C", "ru_RU.UTF-8", ""},
      {nullptr, nullptr, ""},
      {nullptr, "POSIX", ""},
  };
  for (const Case& c : cases) {
    LocaleVariables::Set("LC_ALL", c.lcAll);
    LocaleVariables::Set("LANG", c.lang);
    EXPECT_EQ(platform::SystemLanguage(), c.language)
        << "LC_ALL=" << (c.lcAll ? c.lcAll : "(unset)") << " LANG=" << (c.lang ? c.lang : "(unset)");
  }
}

}  // namespace
