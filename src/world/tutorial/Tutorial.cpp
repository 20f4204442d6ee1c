#include "world/tutorial/Tutorial.h"

#include "platform/data/TypeRegistry.h"
#include "platform/prefs/Prefs.h"

namespace world {

int Tutorial::State() { return platform::Prefs::GetInt(PrefsKey, 0); }

void Tutorial::SetCompleted(bool value) { platform::Prefs::SetInt(PrefsKey, value ? 1 : 0); }

}  // namespace world
