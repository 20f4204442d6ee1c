#include "foundation/prefs/PlayerStats.h"

#include <string_view>

#include "foundation/prefs/NumberText.h"
#include "platform/prefs/Prefs.h"

namespace foundation {

namespace {
double Read(std::string_view key) { return ParseNumber(platform::Prefs::GetString(key, "0")).value_or(0.0); }
}  // namespace

double PlayerStats::PlaysCount() { return Read("PlaysCount"); }
void PlayerStats::SetPlaysCount(double value) { platform::Prefs::SetString("PlaysCount", FormatInvariant(value)); }
double PlayerStats::WinsCount() { return Read("WinsCount"); }
void PlayerStats::SetWinsCount(double value) { platform::Prefs::SetString("WinsCount", FormatInvariant(value)); }

}  // namespace foundation
