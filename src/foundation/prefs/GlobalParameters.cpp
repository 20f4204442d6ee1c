#include "foundation/prefs/GlobalParameters.h"

#include <cmath>

#include "foundation/levels/LevelManager.h"
#include "foundation/prefs/NumberText.h"
#include "platform/prefs/Prefs.h"

namespace foundation {

int GlobalParameters::SkinID() { return platform::Prefs::GetInt("SkinIDG", 0); }
void GlobalParameters::SetSkinID(int value) { platform::Prefs::SetInt("SkinIDG", value); }

double GlobalParameters::DoubleLevelNumber() {
  return ParseNumber(platform::Prefs::GetString("LEVELNUM", "1"), true).value_or(1.0);
}

void GlobalParameters::SetDoubleLevelNumber(double value) {
  // Written as a plain integer, the way the value is always whole.
  platform::Prefs::SetString("LEVELNUM", FormatInvariant(std::round(value)));
}

std::string GlobalParameters::AttemptCountKey() {
  return "ATTEMPT_COUNT_" + std::to_string(LevelManager::CurrentLevelIndex());
}

int GlobalParameters::AttemptCount() { return platform::Prefs::GetInt(AttemptCountKey(), 0); }
void GlobalParameters::SetAttemptCount(int value) { platform::Prefs::SetInt(AttemptCountKey(), value); }

}  // namespace foundation
