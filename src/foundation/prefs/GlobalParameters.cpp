/*
 * Reads and writes small values straight through the preferences, with no cached copy, so the next
 * reader sees a change at once.
 */
#include "foundation/prefs/GlobalParameters.h"

#include <algorithm>
#include <cmath>

#include "foundation/levels/LevelManager.h"
#include "foundation/prefs/NumberText.h"
#include "platform/prefs/Prefs.h"
#include "platform/text/Numbers.h"

namespace foundation {

int GlobalParameters::SkinID() { return platform::Prefs::GetInt("SkinIDG", 0); }
void GlobalParameters::SetSkinID(int value) { platform::Prefs::SetInt("SkinIDG", value); }

double GlobalParameters::DoubleLevelNumber() {
  // Text that is not a number gives 1, the same as a missing key, and "3,0" reads as 3.
  return ParseNumber(platform::Prefs::GetString("LEVELNUM", "1"), true).value_or(1.0);
}

void GlobalParameters::SetDoubleLevelNumber(double value) {
  // Written as a plain integer, the way the value is always whole.
  platform::Prefs::SetString("LEVELNUM", FormatInvariant(std::round(value)));
}

std::string GlobalParameters::AttemptCountKey() {
  // At level index 4 the key is "ATTEMPT_COUNT_4". It is built anew on each call, so a change of
  // level switches to another counter and leaves the old one stored.
  return "ATTEMPT_COUNT_" + std::to_string(LevelManager::CurrentLevelIndex());
}

std::int64_t GlobalParameters::AttemptCount() {
  return std::max<std::int64_t>(platform::Prefs::GetInt64(AttemptCountKey(), 0), 0);
}

void GlobalParameters::SetAttemptCount(std::int64_t value) {
  platform::Prefs::SetInt64(AttemptCountKey(), std::max<std::int64_t>(value, 0));
}

void GlobalParameters::AddAttempt() { SetAttemptCount(platform::SaturatingAdd(AttemptCount(), 1)); }

}  // namespace foundation
