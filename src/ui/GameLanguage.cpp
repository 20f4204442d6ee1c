/*
 * Settles which language the string table uses, from the stored choice or the system's locale.
 * Both Init and Choose go through HasTable, which looks for a table file.
 */
#include "ui/GameLanguage.h"

#include <filesystem>

#include "platform/data/Resources.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/text/StringTable.h"
#include "platform/text/SystemLocale.h"

namespace ui {

namespace {
// Takes two or three lowercase ASCII letters, so "en" passes while "EN" and "en-US" do not. The
// name becomes part of a file path, and this keeps separators and dots out of it.
bool IsLanguageName(std::string_view language) {
  if (language.size() < 2 || language.size() > 3) return false;
  for (char c : language)
    if (c < 'a' || c > 'z') return false;
  return true;
}
}  // namespace

bool GameLanguage::HasTable(std::string_view language) {
  if (!IsLanguageName(language)) return false;
  // With an error code the check reports a failure as false instead of throwing.
  std::error_code error;
  return std::filesystem::is_regular_file(platform::Resources::FileOf("Locales/" + std::string(language)), error);
}

std::string GameLanguage::Supported(std::string_view language) {
  return HasTable(language) ? std::string(language) : std::string(platform::StringTable::kFallbackLanguage);
}

void GameLanguage::Init() {
  std::string stored = platform::Prefs::GetString(std::string(kPrefKey), "");
  if (!stored.empty() && !HasTable(stored)) {
    platform::Log::Warning(std::string(kPrefKey) + ": no string table for the stored language '" + stored +
                           "', using the system's language");
    // Only the local copy is cleared; the stored preference stays.
    stored.clear();
  }
  platform::StringTable::SetLanguage(stored.empty() ? Supported(platform::SystemLanguage()) : stored);
}

bool GameLanguage::Choose(std::string_view language) {
  if (!HasTable(language)) return false;
  platform::Prefs::SetString(std::string(kPrefKey), std::string(language));
  platform::StringTable::SetLanguage(language);
  return true;
}

}  // namespace ui
