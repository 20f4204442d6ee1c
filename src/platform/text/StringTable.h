#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// The texts a player reads, by key, in the current language. Tables live under the content
// folder at Locales/<language>.json (one flat object, key -> text) and are read on first use.
// A key the current table lacks gives the English text; a key no table has gives the key
// itself. Each missing key is reported once.
class StringTable {
 public:
  static constexpr std::string_view kFallbackLanguage = "en";

  static void SetLanguage(std::string_view language);
  static const std::string& Language();
  static const std::string& Get(std::string_view key);
  static bool Has(std::string_view language, std::string_view key);
  // Changes whenever the language (and so every text) changes.
  static std::uint64_t Revision();
  // Forgets the loaded tables (the engine's end, tests).
  static void Reset();
};

// `pattern` with "{0}", "{1}"... replaced by the arguments; other text is kept as it is.
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace platform
