/*
 * Reads and writes a variant's lock and progress directly in the preferences, under keys built
 * from its ID. Nothing is cached in the object, which is why the setters can be const, and
 * variants with the same ID share one state.
 */
#include "meta/skins/UnlockableVisualData.h"

#include "platform/prefs/Prefs.h"

namespace meta {

bool UnlockableVisualData::IsLocked() const {
  // IsLockedAtStart counts only until a lock is stored; after that, any text other than "True"
  // reads as unlocked.
  return platform::Prefs::GetString(ID + "_locked", IsLockedAtStart ? "True" : "False") == "True";
}

void UnlockableVisualData::SetLocked(bool locked) const {
  platform::Prefs::SetString(ID + "_locked", locked ? "True" : "False");
}

int UnlockableVisualData::Progress() const { return platform::Prefs::GetInt("PROGRESS_SELECTED_" + ID, 0); }

void UnlockableVisualData::SetProgress(int value) const { platform::Prefs::SetInt("PROGRESS_SELECTED_" + ID, value); }

std::string UnlockableVisualData::CurrentSelectedID() {
  // "-1" stands for no stored id.
  return platform::Prefs::GetString("STATIC_Selected_ID_InProgress", "-1");
}

void UnlockableVisualData::SetCurrentSelectedID(const std::string& id) {
  platform::Prefs::SetString("STATIC_Selected_ID_InProgress", id);
}

void UnlockableVisualData::Fields(platform::FieldVisitor& v) {
  v.Field("ID", ID);
  v.Field("IsLockedAtStart", IsLockedAtStart);
  v.Field("levelsToUnlock", levelsToUnlock);
  v.Field("sprite", sprite);
  v.Field("spriteBackground", spriteBackground);
}

}  // namespace meta
