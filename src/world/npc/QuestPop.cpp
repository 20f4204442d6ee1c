/*
 * Fills the bubble with values pushed in by its owner: each icon layer goes through CopyIcon on
 * its own, and progress goes to the range view. A missing image or view is skipped, so a bubble
 * can do without them.
 */
#include "world/npc/QuestPop.h"

#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"

namespace world {

void QuestPop::CopyIcon(const loot::ItemIcon* source, platform::Image* target) {
  if (!target) return;
  const bool shown = source && source->sprite;
  // Switched before the early return, so an icon left from an earlier request is hidden too.
  target->gameObject()->SetActive(shown);
  if (!shown) return;
  target->sprite = source->sprite;
  target->color = source->color;
}

void QuestPop::SetIconBgAndFg(const loot::ItemIcon* bgTex, const loot::ItemIcon* fgTex) {
  CopyIcon(bgTex, iconBgSpr.Get());
  CopyIcon(fgTex, iconFgSpr.Get());
}

void QuestPop::UpdateProgress(int current, int full) {
  if (utilities::RangeView* view = _rangeView.Get()) view->SetValues(current, full);
}

void QuestPop::Fields(platform::FieldVisitor& v) {
  v.Field("procScaleChanger", procScaleChanger);
  v.Field("_rangeView", _rangeView);
  v.Field("iconBgSpr", iconBgSpr);
  v.Field("iconFgSpr", iconFgSpr);
}

}  // namespace world
