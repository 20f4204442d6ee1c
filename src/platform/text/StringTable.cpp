/*
 * Serves display texts by key from per-language JSON tables that are loaded on demand and cached.
 * Get goes through Find to TableOf, which reads a language's file the first time it is needed,
 * then retries with the fallback language and finally hands back the key itself. The current
 * language, the tables, the already reported keys and the revision live in one shared State with
 * no locking, so calls must not overlap across threads.
 */
#include "platform/text/StringTable.h"

#include <map>
#include <set>

#include "platform/data/Json.h"
#include "platform/data/Resources.h"
#include "platform/log/Log.h"

namespace platform {

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

struct State {
  std::string language{StringTable::kFallbackLanguage};
  std::map<std::string, Table, std::less<>> tables;
  // Ids of the form "language/key" that have been warned about since the last Reset.
  std::set<std::string, std::less<>> reported;
  std::uint64_t revision = 1;
};

State& TheState() {
  static State state;
  return state;
}

Table ReadTable(std::string_view language) {
  Table table;
  const std::string path = "Locales/" + std::string(language);
  std::string error;
  std::optional<Json> json = Resources::ReadJson(path, &error);
  if (!json) {
    Log::Error(error.empty() ? path + ".json: no string table for language '" + std::string(language) + "'" : error);
    return table;
  }
  if (!json->is_object()) {
    Log::Error(path + ".json: a string table is one object of key -> text");
    return table;
  }
  for (const auto& [key, value] : json->items()) {
    // One bad entry is logged and skipped; the rest of the table still loads.
    if (value.is_string())
      table.emplace(key, value.get<std::string>());
    else
      Log::Error(path + ".json: " + key + ": the text must be a string");
  }
  return table;
}

const Table& TableOf(std::string_view language) {
  State& s = TheState();
  auto it = s.tables.find(language);
  // A failed read is cached as an empty table, so a missing file is not read again until Reset.
  // Map nodes stay put when another language is added, so texts already handed out remain valid.
  if (it == s.tables.end()) it = s.tables.emplace(std::string(language), ReadTable(language)).first;
  return it->second;
}

const std::string* Find(std::string_view language, std::string_view key) {
  const Table& table = TableOf(language);
  auto it = table.find(key);
  return it == table.end() ? nullptr : &it->second;
}

void ReportOnce(std::string_view language, std::string_view key, std::string_view fallback) {
  std::string id = std::string(language) + "/" + std::string(key);
  if (!TheState().reported.insert(id).second) return;
  Log::Warning("Locales/" + std::string(language) + ".json: no text for '" + std::string(key) + "', showing " +
               std::string(fallback));
}

}  // namespace

void StringTable::SetLanguage(std::string_view language) {
  State& s = TheState();
  if (s.language == language) return;
  s.language.assign(language);
  ++s.revision;
}

const std::string& StringTable::Language() { return TheState().language; }

// The reference points into a cached table and lasts until Reset, or into the static key set,
// which Reset does not touch.
const std::string& StringTable::Get(std::string_view key) {
  const std::string& language = TheState().language;
  if (const std::string* text = Find(language, key)) return *text;
  if (language != kFallbackLanguage) {
    if (const std::string* text = Find(kFallbackLanguage, key)) {
      ReportOnce(language, key, "the English text");
      return *text;
    }
  }
  // Reported under the fallback language whatever the current one is, so a key absent everywhere
  // warns once, not once per language.
  ReportOnce(kFallbackLanguage, key, "the key");
  // Keys without text are kept so the reference stays valid.
  static std::set<std::string, std::less<>> keys;
  return *keys.emplace(key).first;
}

bool StringTable::Has(std::string_view language, std::string_view key) { return Find(language, key) != nullptr; }

std::uint64_t StringTable::Revision() { return TheState().revision; }

// Keeps the current language; the next lookup reads its file again.
void StringTable::Reset() {
  State& s = TheState();
  s.tables.clear();
  s.reported.clear();
  ++s.revision;
}

std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      std::size_t close = pattern.find('}', i + 1);
      // Allows one or two digits: "{7}" has close - i = 2 and "{12}" has 3, while "{}" and "{123}"
      // are copied as text.
      if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
        std::size_t index = 0;
        bool digits = true;
        for (std::size_t j = i + 1; j < close; ++j) {
          if (pattern[j] < '0' || pattern[j] > '9') digits = false;
          index = index * 10 + static_cast<std::size_t>(pattern[j] - '0');
        }
        if (digits && index < args.size()) {
          out.append(*(args.begin() + index));
          i = close;
          continue;
        }
      }
    }
    out.push_back(pattern[i]);
  }
  return out;
}

}  // namespace platform
