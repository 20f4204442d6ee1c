/*
 * Fills one list row from its entry, copying the item's two icon layers and the count into
 * whichever widgets the row has.
 */
#include "world/hud/GuiLevelResourceInfo.h"

#include <string>

#include "loot/PickapableItemVisualHandler.h"
#include "platform/data/TypeRegistry.h"

namespace world {

namespace {
void CopyIcon(const loot::ItemIcon& icon, platform::Image* image) {
  if (!image) return;
  image->sprite = icon.sprite;
  image->color = icon.color;
}
}  // namespace

void GuiLevelResourceInfo::SetAnchoredResInfo(const GuiLevelResourcesInfo::ResourceInfo& info) {
  // This is a copy, so later changes to the entry reach the row only through another call.
  anchoredResInfo = info;
  // Without an item or its visual handler, the row keeps the icons it already had.
  if (const loot::Loot* item = info.loot.Get(); item && item->visualHandler) {
    CopyIcon(item->visualHandler->iconBg, img.Get());
    CopyIcon(item->visualHandler->iconFg, imgFg.Get());
  }
  if (platform::Text* label = textLabel.Get()) {
    const std::string count = std::to_string(info.count);
    if (label->text != count) label->text = count;
  }
}

void GuiLevelResourceInfo::Fields(platform::FieldVisitor& v) {
  v.Field("rectTransform", rectTransform);
  v.Field("anchoredResInfo", anchoredResInfo);
  v.Field("img", img);
  v.Field("imgFg", imgFg);
  v.Field("textLabel", textLabel);
}

}  // namespace world
