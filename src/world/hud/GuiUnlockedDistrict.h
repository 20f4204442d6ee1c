#pragma once
#include "platform/anim/Animator.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/ui/Text.h"

namespace world {

class LevelStage;

// The banner "DISTRICT n" shown while the next district's entrance is available. Its animator
// plays "ND_Unlocked" to show it and "Empty" to hide it.
class GuiUnlockedDistrict : public platform::Behaviour {
  PT_REFLECT(world, GuiUnlockedDistrict)

 public:
  static constexpr std::string_view kShownState = "ND_Unlocked";
  static constexpr std::string_view kHiddenState = "Empty";

  // Writes "DISTRICT " + the stage's Id and plays the shown state unless it is already playing.
  void SetUnlockedStageInfo(const LevelStage* unlockedStage);
  // Plays the hidden state unless it is already playing.
  void HideInfo();

  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Ref<platform::Animator> animator;
  platform::Ref<platform::Transform> rootHolder;
  platform::Ref<platform::Text> label;
};

}  // namespace world
