/*
 * Shows a construction site's progress as a label and, once at Start, the icon of the item it
 * takes. Update polls the site: it hides the holder when the work is done, otherwise shows it and
 * rewrites the label if the numbers changed. Nothing here changes the site.
 */
#include "world/construction/ConstructableBuildingCounters.h"

#include <string>

#include "loot/ItemsConfig.h"
#include "loot/Loot.h"
#include "loot/PickapableItemVisualHandler.h"
#include "platform/data/Resources.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "world/construction/ConstructableBuilding.h"

namespace world {

namespace {

// Without a sprite the target is deactivated, so no empty image shows.
void CopyIcon(const loot::ItemIcon& source, platform::Image* target) {
  if (!target) return;
  target->gameObject()->SetActive(static_cast<bool>(source.sprite));
  target->sprite = source.sprite;
  target->color = source.color;
}

}  // namespace

void ConstructableBuildingCounters::Start() { ShowWantedIcon(); }

void ConstructableBuildingCounters::ShowWantedIcon() {
  const ConstructableBuilding* site = constructableBuilding.Get();
  const loot::LootDropTrigger* trigger = site ? site->LootDropTrigger() : nullptr;
  const loot::LootDropReceiver* receiver = trigger ? trigger->Receiver() : nullptr;
  const loot::ItemsConfig* items = loot::ItemsConfig::Get();
  // Any missing link, from the site down to the item's visual handler, leaves both icon images
  // untouched.
  if (!receiver || receiver->ReceiveItemId().empty() || !items) return;
  const auto* kind = items->GetSpawnPreferencesByItemId(receiver->ReceiveItemId());
  const platform::GameObject* prefab = kind ? platform::Resources::LoadTemplate(kind->Model.Data.Template) : nullptr;
  const loot::Loot* item = prefab ? prefab->GetComponent<loot::Loot>() : nullptr;
  const loot::PickapableItemVisualHandler* icons = item ? item->visualHandler.Get() : nullptr;
  if (!icons) return;
  CopyIcon(icons->iconBg, wantedIconBg.Get());
  CopyIcon(icons->iconFg, wantedIconFg.Get());
}

void ConstructableBuildingCounters::Update() {
  const ConstructableBuilding* site = constructableBuilding.Get();
  // The site's builder is set up in its Start, so until then there are no counts to show; with the
  // check switched off the holder and label stay as they are.
  if (!isNeedCheckConstructableBuilder || !site || !site->constructionBuilder.IsSetuped()) return;
  const Construction& construction = site->constructionBuilder.GetConstruction();
  if (site->IsWorkDone()) {
    SetHolderActive(false);
    return;
  }
  SetHolderActive(true);
  // On a demolition site the count is of removed elements, so 3 of 8 gone reads "3 / 8".
  const int count =
      site->isDestroyOnReceive ? construction.GetEmptyElementsCount() : construction.GetFilledElementsCount();
  const int total = construction.GetElementsCount();
  platform::Text* label = buildCounterLabelText.Get();
  // The cache starts at -1, a value no count can have, so the first pass goes on to the label; it
  // is not updated while the label is missing.
  if (!label || (count == _shownCount && total == _shownTotal)) return;
  _shownCount = count;
  _shownTotal = total;
  std::string text = std::to_string(count);
  text += kSeparator;
  text += std::to_string(total);
  if (label->text != text) label->SetText(text);
}

void ConstructableBuildingCounters::SetHolderActive(bool active) {
  platform::Transform* holder = buildCounterHolderTrans.Get();
  // Compared first, so SetActive is not called on every update.
  if (holder && holder->gameObject()->activeSelf() != active) holder->gameObject()->SetActive(active);
}

void ConstructableBuildingCounters::Fields(platform::FieldVisitor& v) {
  v.Field("constructableBuilding", constructableBuilding);
  v.Field("buildCounterHolderTrans", buildCounterHolderTrans);
  v.Field("buildCounterLabelText", buildCounterLabelText);
  v.Field("isNeedCheckConstructableBuilder", isNeedCheckConstructableBuilder);
  v.Field("wantedIconBg", wantedIconBg);
  v.Field("wantedIconFg", wantedIconFg);
}

}  // namespace world
