#pragma once
#include <cstdint>

#include "platform/anim/Animator.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/ui/Text.h"

namespace world {

class LevelStage;

// The banner "DISTRICT n" (in the player's language) shown while the next district's entrance is available. Its
// animator plays "ND_Unlocked" to show it and "Empty" to hide it.
class GuiUnlockedDistrict : public platform::Behaviour {
  PT_REFLECT(world, GuiUnlockedDistrict)

 public:
  static constexpr std::string_view kShownState = "ND_Unlocked";
  static constexpr std::string_view kHiddenState = "Empty";

  // Writes the label with the stage's Id (written again when the language changes) and plays the shown state unless it
  // is already playing.
  void SetUnlockedStageInfo(const LevelStage* unlockedStage);
  // Plays the hidden state unless it is already playing.
  void HideInfo();

  void Update() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  void ShowLabel();

  int _shownId = -1;
  std::uint64_t _shownRevision = 0;
  platform::Ref<platform::Animator> animator;
  platform::Ref<platform::Transform> rootHolder;
  platform::Ref<platform::Text> label;
};

}  // namespace world
