/*
 * Derives a lowercase language code from the locale environment variables by cutting the locale
 * name after its leading letters.
 */
#include "platform/text/SystemLocale.h"

#include <cctype>
#include <cstdlib>

namespace platform {

std::string LanguageOfLocale(std::string_view locale) {
  if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return {};
  std::size_t letters = 0;
  while (letters < locale.size() && std::isalpha(static_cast<unsigned char>(locale[letters]))) ++letters;
  // The letters must be followed by the end or a separator, so "en1" is rejected rather than read
  // as "en".
  const bool ends = letters == locale.size() || locale[letters] == '_' || locale[letters] == '.' ||
                    locale[letters] == '@' || locale[letters] == '-';
  if (letters < 2 || letters > 3 || !ends) return {};
  std::string language(locale.substr(0, letters));
  for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return language;
}

std::string SystemLanguage() {
  for (const char* name : {"LC_ALL", "LANG"}) {
    const char* value = std::getenv(name);
    // The first non-empty variable decides: LC_ALL=C gives an empty result even if LANG names a
    // language.
    if (value && *value) return LanguageOfLocale(value);
  }
  return {};
}

}  // namespace platform
