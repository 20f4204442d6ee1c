#pragma once
#include <string>
#include <string_view>

namespace ui {

// The language the game's texts are shown in. At start-up it is the one the player chose in the
// settings (stored under "Settings.Language"), else the system's (LC_ALL, then LANG); a language
// without a string table under Locales/ gives English.
class GameLanguage {
 public:
  static constexpr std::string_view kPrefKey = "Settings.Language";

  // Applies the stored choice or the system's language (the start-up hook).
  static void Init();
  // The player's choice: applied at once and stored, so it wins over the system's language from
  // now on. A language without a table is refused (false) and nothing changes.
  static bool Choose(std::string_view language);
  // Whether content has a string table for `language`.
  static bool HasTable(std::string_view language);
  // `language` when it has a table, else English.
  static std::string Supported(std::string_view language);
};

}  // namespace ui
