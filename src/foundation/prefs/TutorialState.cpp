/*
 * Keeps tutorial completion as an integer in the preferences, with no copy in memory.
 */
#include "foundation/prefs/TutorialState.h"

#include "platform/prefs/Prefs.h"

namespace foundation {

int TutorialState::State() { return platform::Prefs::GetInt(PrefsKey, 0); }

void TutorialState::SetCompleted(bool value) { platform::Prefs::SetInt(PrefsKey, value ? 1 : 0); }

}  // namespace foundation
