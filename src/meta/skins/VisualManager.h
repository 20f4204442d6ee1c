#pragma once
#include "meta/skins/VisualData.h"
#include "utilities/Event.h"

namespace meta {

// The visual variant the player has chosen, stored as its index among the configured variants
// under "SELECTED_VISUAL_VARIANT" (absent or -1: the configured start variant).
class VisualManager {
 public:
  static constexpr std::string_view kPrefsKey = "SELECTED_VISUAL_VARIANT";

  // Raised with the new variant after it is stored.
  static utilities::Event<VisualData*>& OnChangeVisual();

  // The visual configuration; null when the game has none (then there is no variant at all).
  static VisualConfig* Config();
  // The selected variant. A stored index outside the configured variants (a damaged or older
  // save) reads as the start variant; the stored value is left for the next selection to replace.
  static VisualData* SelectedVisual();
  // Stores the variant's index and raises OnChangeVisual. Throws std::invalid_argument for a
  // variant the configuration does not list.
  static void SetSelectedVisual(VisualData* visual);
  // Selects the configured variant after the selected one (the first after the last) and returns it.
  static VisualData* NextVisual();

  static void ResetStatics();
};

}  // namespace meta
