/*
 * Keeps two counters as text in the preferences, both through one reader and one writer that hold
 * them at 0 or above.
 */
#include "foundation/prefs/PlayerStats.h"

#include <algorithm>
#include <string_view>

#include "foundation/prefs/NumberText.h"
#include "platform/prefs/Prefs.h"
#include "platform/text/Numbers.h"

namespace foundation {

namespace {

constexpr std::string_view kPlaysKey = "PlaysCount";
constexpr std::string_view kWinsKey = "WinsCount";

std::int64_t Read(std::string_view key) {
  const std::string text = platform::Prefs::GetString(key, "0");
  std::int64_t value = 0;
  // Whole-number text takes the integer path, which keeps digits that a double would lose beyond
  // 2^53. Text such as "1.5e3" goes through the double instead and gives 1500.
  if (!platform::TryParseInt(text, value)) value = platform::ClampToInt64(ParseNumber(text).value_or(0.0));
  return std::max<std::int64_t>(value, 0);
}

void Write(std::string_view key, std::int64_t value) {
  platform::Prefs::SetString(key, platform::FormatInt(std::max<std::int64_t>(value, 0)));
}

}  // namespace

std::int64_t PlayerStats::PlaysCount() { return Read(kPlaysKey); }
void PlayerStats::SetPlaysCount(std::int64_t value) { Write(kPlaysKey, value); }
// Reads, adds and writes in one call, with the saturating add keeping a full counter from wrapping
// to a negative number.
void PlayerStats::AddPlay() { SetPlaysCount(platform::SaturatingAdd(PlaysCount(), 1)); }
std::int64_t PlayerStats::WinsCount() { return Read(kWinsKey); }
void PlayerStats::SetWinsCount(std::int64_t value) { Write(kWinsKey, value); }
void PlayerStats::AddWin() { SetWinsCount(platform::SaturatingAdd(WinsCount(), 1)); }

}  // namespace foundation
