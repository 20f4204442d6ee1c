#pragma once
#include <string>

#include "meta/skins/VisualData.h"
#include "platform/data/AssetRef.h"
#include "platform/ui/Sprite.h"

namespace meta {

// A visual variant that may be locked. Its lock is stored as "True"/"False" under "<ID>_locked"
// (default from IsLockedAtStart), its progress towards unlocking under "PROGRESS_SELECTED_<ID>",
// and the id of the variant being unlocked, shared by all, under "STATIC_Selected_ID_InProgress".
class UnlockableVisualData : public VisualData {
  PT_REFLECT(meta, UnlockableVisualData)

 public:
  std::string ID;
  bool IsLockedAtStart = false;
  int levelsToUnlock = 8;
  platform::AssetRef<platform::Sprite> sprite;
  platform::AssetRef<platform::Sprite> spriteBackground;

  bool IsLocked() const;
  void SetLocked(bool locked) const;
  int Progress() const;
  void SetProgress(int value) const;
  static std::string CurrentSelectedID();
  static void SetCurrentSelectedID(const std::string& id);

  void Fields(platform::FieldVisitor& v) override;
};

}  // namespace meta
