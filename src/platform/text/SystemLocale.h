#pragma once
#include <string>
#include <string_view>

namespace platform {

// The language of a POSIX locale name: "ru_RU.UTF-8" -> "ru", "en" -> "en"; empty for an empty
// name, "C", "POSIX" or anything that does not start with two or three letters.
std::string LanguageOfLocale(std::string_view locale);

// The system's language: from LC_ALL when it is set and not empty, else from LANG; empty when
// neither names a language.
std::string SystemLanguage();

}  // namespace platform
