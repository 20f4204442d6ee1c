#include "world/hud/GuiUnlockedDistrict.h"

#include <string>

#include "platform/data/TypeRegistry.h"
#include "world/stages/LevelStage.h"

namespace world {

void GuiUnlockedDistrict::SetUnlockedStageInfo(const LevelStage* unlockedStage) {
  if (!unlockedStage) return;
  if (platform::Text* text = label.Get()) text->text = "DISTRICT " + std::to_string(unlockedStage->Id);
  if (platform::Animator* a = animator.Get(); a && a->GetCurrentStateName() != kShownState) a->Play(kShownState);
}

void GuiUnlockedDistrict::HideInfo() {
  if (platform::Animator* a = animator.Get(); a && a->GetCurrentStateName() != kHiddenState) a->Play(kHiddenState);
}

void GuiUnlockedDistrict::Fields(platform::FieldVisitor& v) {
  v.Field("animator", animator);
  v.Field("rootHolder", rootHolder);
  v.Field("label", label);
}

}  // namespace world
