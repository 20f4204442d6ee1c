/*
 * Shows or hides the sign over an entrance each frame and fills in its numbers. Wanted decides
 * from the world's state whether this entrance is the next to open and supplies both counts;
 * LateUpdate applies the answer and touches the object and text only when something has changed.
 */
#include "world/stages/EntranceProgressLabel.h"

#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Localize.h"
#include "platform/text/StringTable.h"
#include "world/stages/LevelStage.h"
#include "world/stages/World.h"

namespace world {

void EntranceProgressLabel::Awake() {
  // An entrance set in data wins over the one found among the parents.
  if (!_entrance)
    _entrance = platform::Ref<StageUnlockTrigger>(gameObject()->GetComponentInParent<StageUnlockTrigger>());
}

bool EntranceProgressLabel::IsShown() const {
  const platform::Transform* root = _root.Get();
  return root && root->gameObject()->activeSelf();
}

// The two counts are written only after the other checks pass, so they mean nothing when an
// earlier check returns false.
bool EntranceProgressLabel::Wanted(int& count, int& needed) const {
  const StageUnlockTrigger* entrance = _entrance.Get();
  const World* world = World::Instance();
  if (!entrance || !world || !world->GetIsWorldReady() || entrance->GetIsEntranceAvailable()) return false;
  const LevelStage* last = world->GetLastOpenedStage();
  if (!last || !last->nextLevelStage || last->nextLevelStage->GetIsUnlocked()) return false;
  // An entrance with no connected stage passes this check and is treated as leading to the next
  // district.
  if (entrance->connectedStage && entrance->connectedStage.Get() != last->nextLevelStage.Get()) return false;
  count = world->GetCurrentBoxCount();
  needed = world->GetBoxCountToUnlockNextStage();
  return needed > 0;
}

void EntranceProgressLabel::LateUpdate() {
  platform::Transform* root = _root.Get();
  if (!root) return;
  int count = 0, needed = 0;
  const bool wanted = Wanted(count, needed);
  if (root->gameObject()->activeSelf() != wanted) root->gameObject()->SetActive(wanted);
  // The numbers last written are kept while the sign is hidden, so it can come back with the same
  // counts without rewriting its text.
  if (!wanted || (count == _shownCount && needed == _shownNeeded)) return;
  _shownCount = count;
  _shownNeeded = needed;
  if (platform::Text* text = _text.Get())
    text->SetText(
        platform::FormatText(platform::Localize(kFormatKey), {std::to_string(count), std::to_string(needed)}));
}

void EntranceProgressLabel::Fields(platform::FieldVisitor& v) {
  v.Field("_entrance", _entrance);
  v.Field("_root", _root);
  v.Field("_text", _text);
}

}  // namespace world
