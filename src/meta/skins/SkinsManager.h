#pragma once
#include <optional>
#include <vector>

#include "meta/skins/SkinsConfig.h"
#include "utilities/Event.h"

namespace meta {

// Which skins are open, the progress towards the next one and the selected one, saved as the
// JSON record "Skins" (fields OpenedIndexes, NextItemProgress, SelectedIndex).
//
// A stored record is read value by value: what is unreadable or names no configured skin is
// dropped with a warning naming the field, the rest is kept and the repaired record stored back
// (an unparseable text is kept under "Skins.unreadable" before the fresh record replaces it).
class SkinsManager {
 public:
  static constexpr std::string_view kPrefsKey = "Skins";
  static constexpr std::string_view kUnreadableKey = "Skins.unreadable";

  struct SaveData {
    std::vector<int> OpenedIndexes;
    float NextItemProgress = 0.f;
    int SelectedIndex = 0;

    void Fields(platform::FieldVisitor& v) {
      v.Field("OpenedIndexes", OpenedIndexes);
      v.Field("NextItemProgress", NextItemProgress);
      v.Field("SelectedIndex", SelectedIndex);
    }
  };

  // Raised with the selected skin's version for the selected variant after a new selection is stored.
  static utilities::Event<SkinData*>& SelectedSkinChange();

  // The skins configuration; null when the game has none (nothing is open beyond the start skin).
  static SkinsConfig* Config();
  // The skin's index in the configuration; throws std::invalid_argument without a configuration.
  static int IndexOf(const SkinData* skin);

  static bool IsSkinOpen(int index);
  static bool IsAllSkinOpened(int skinCount);
  // Adds the index to the open ones; nothing when it is open already.
  static void OpenSkin(int index);
  static float NextSkinProgress();
  static void SetNextSkinProgress(float value);
  static int SelectedSkinIndex();
  // The selected skin for the selected variant; null without a configuration or skins.
  static SkinData* SelectedSkin();
  // Stores the selected index (the other fields kept) and raises SelectedSkinChange. Throws
  // std::out_of_range for an index outside the configured skins.
  static void SetSelectedSkinIndex(int index);

  static void ResetStatics();

 private:
  // The saved record; on first use without one, the start skin open and selected is stored.
  static SaveData& Data();
  static void Save();
  static std::optional<SaveData>& Cache();
};

}  // namespace meta
