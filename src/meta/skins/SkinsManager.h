#pragma once
#include <optional>
#include <vector>

#include "meta/skins/SkinsConfig.h"

namespace meta {

// Which skins are open, the progress towards the next one and the selected one, saved as the
// JSON record "Skins". Selection events and visual variants come with the skins screens.
class SkinsManager {
 public:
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
  // Stores the selected index (the other fields kept).
  static void SetSelectedSkinIndex(int index);

  static void ResetStatics();

 private:
  // The saved record; on first use without one, the start skin open and selected is stored.
  static SaveData& Data();
  static void Save();
  static std::optional<SaveData>& Cache();
};

}  // namespace meta
