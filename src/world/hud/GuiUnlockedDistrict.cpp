/*
 * Shows and hides the district banner through animator states and keeps its text in the current
 * language. The stage's Id is stored rather than the stage, so the label can be rebuilt later
 * without it.
 */
#include "world/hud/GuiUnlockedDistrict.h"

#include <string>

#include "platform/data/TypeRegistry.h"
#include "platform/text/Localize.h"
#include "world/stages/LevelStage.h"

namespace world {

void GuiUnlockedDistrict::SetUnlockedStageInfo(const LevelStage* unlockedStage) {
  if (!unlockedStage) return;
  _shownId = unlockedStage->Id;
  ShowLabel();
  if (platform::Animator* a = animator.Get(); a && a->GetCurrentStateName() != kShownState) a->Play(kShownState);
}

void GuiUnlockedDistrict::ShowLabel() {
  // Stored with each write, so Update rewrites the label once per table revision and not every
  // frame.
  _shownRevision = platform::StringTable::Revision();
  if (platform::Text* text = label.Get())
    text->SetText(platform::FormatText(platform::Localize("hud.district"), {std::to_string(_shownId)}));
}

void GuiUnlockedDistrict::Update() {
  // The id starts at -1, which keeps the label untouched until a stage has been shown. HideInfo
  // leaves the id set, so a hidden banner still follows the language.
  if (_shownId >= 0 && _shownRevision != platform::StringTable::Revision()) ShowLabel();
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
