/*
 * Keeps the wanted-item counts and their rows in step. Adding and removing find the entry by
 * catalogue id, change its count and end in UpdateVisual, which rebinds and restacks the rows.
 * Rows are taken from an object pool, and an entry may lack one, so code that touches a row checks
 * for null first.
 */
#include "world/hud/GuiLevelResourcesInfo.h"

#include <algorithm>

#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ObjectPool.h"
#include "utilities/PrefabsCreator.h"
#include "world/hud/GuiLevelResourceInfo.h"

namespace world {

void GuiLevelResourcesInfo::ResourceInfo::Fields(platform::FieldVisitor& v) {
  v.Field("guiResInfo", guiResInfo);
  v.Field("loot", loot);
  v.Field("count", count);
  v.Field("isEmpty", isEmpty);
}

// The result points into resourceInfos, so a push_back or an erase makes it invalid.
GuiLevelResourcesInfo::ResourceInfo* GuiLevelResourcesInfo::Find(std::string_view id) {
  for (ResourceInfo& info : resourceInfos) {
    if (const loot::Loot* l = info.loot.Get(); l && l->idFromConfig == id) return &info;
  }
  return nullptr;
}

GuiLevelResourceInfo* GuiLevelResourcesInfo::CreateRow() {
  const utilities::PrefabsCreator* prefabs = utilities::PrefabsCreator::Instance();
  if (!prefabs || prefabs->guiLevelResourceInfo.empty()) {
    // The counts are kept all the same; only the rows are missing.
    if (!_warnedNoRowTemplate)
      platform::Log::Warning(DescribeForLog() + ": no row template (PrefabsCreator.guiLevelResourceInfo) in the scene");
    // Set after the first warning, so a scene without the template logs it once per list and not
    // on every new item.
    _warnedNoRowTemplate = true;
    return nullptr;
  }
  // Rows come and go with every request: a removed row goes back to the pool for the next one.
  const platform::GameObject* original = utilities::PrefabsCreator::Template(prefabs->guiLevelResourceInfo);
  // The error does not end the function: copy and row stay null, and the caller stores an entry
  // without a row.
  if (!original)
    platform::Log::Error("PrefabsCreator.CreatePrefab: template \"" + prefabs->guiLevelResourceInfo + "\" not found");
  platform::GameObject* copy =
      original ? platform::ObjectPool::Of(platform::Engine::Current()).Take(original, transform()) : nullptr;
  GuiLevelResourceInfo* row = copy ? copy->GetComponent<GuiLevelResourceInfo>() : nullptr;
  if (copy && !row) {
    platform::Log::Error("GuiLevelResourcesInfo: the row template \"" + prefabs->guiLevelResourceInfo +
                         "\" has no GuiLevelResourceInfo");
    // The copy already hangs under this object, so without this it would stay behind as a child
    // that no entry refers to.
    platform::Engine::Current().Destroy(copy);
  }
  return row;
}

void GuiLevelResourcesInfo::AddLevelResourceInfoInCount(loot::Loot* itemLoot, int count) {
  if (!itemLoot) return;
  if (ResourceInfo* info = Find(itemLoot->idFromConfig)) {
    info->AddInCount(count);
  } else {
    // A new kind goes to the end, which leaves the rows above it where they are.
    resourceInfos.push_back(ResourceInfo{platform::Ref<GuiLevelResourceInfo>(CreateRow()),
                                         platform::Ref<loot::Loot>(itemLoot), count, false});
  }
  UpdateVisual();
}

void GuiLevelResourcesInfo::RemoveLevelResourceInfoInCount(loot::Loot* itemLoot, int count) {
  if (itemLoot) {
    if (ResourceInfo* info = Find(itemLoot->idFromConfig)) {
      // With a count of 5, removing 3 leaves 2 and the row stays; removing 3 more gives -1, which
      // sets isEmpty and drops the entry.
      info->RemoveInCount(count);
      if (info->GetIsEmpty()) {
        // The row must go before the erase, because the entry holds the reference to it and info
        // is no longer valid afterwards.
        if (GuiLevelResourceInfo* row = info->guiResInfo.Get()) platform::Engine::Current().Destroy(row->gameObject());
        std::erase_if(resourceInfos, [](const ResourceInfo& i) { return i.GetIsEmpty(); });
      }
    }
  }
  UpdateVisual();
}

void GuiLevelResourcesInfo::ClearInfos() {
  platform::Log::Debug("Cleared");
  for (const ResourceInfo& info : resourceInfos)
    if (GuiLevelResourceInfo* row = info.guiResInfo.Get())
      platform::Engine::Current().DestroyImmediate(row->gameObject());
  resourceInfos.clear();
  UpdateVisual();
}

void GuiLevelResourcesInfo::UpdateVisual() {
  platform::Vec2 position(0.f);
  bool first = true;
  for (const ResourceInfo& info : resourceInfos) {
    GuiLevelResourceInfo* row = info.guiResInfo.Get();
    if (!row) continue;
    row->SetAnchoredResInfo(info);
    // The step is taken only between rows that exist: with yOffset 1, three rows sit at 0, -1 and
    // -2, and an entry without a row leaves no gap.
    if (!first) position.y -= yOffset;
    first = false;
    if (platform::RectTransform* rect = row->rectTransform.Get()) rect->SetAnchoredPosition(position);
  }
}

int GuiLevelResourcesInfo::CountOf(std::string_view id) const {
  for (const ResourceInfo& info : resourceInfos) {
    if (const loot::Loot* l = info.loot.Get(); l && l->idFromConfig == id) return info.count;
  }
  return 0;
}

void GuiLevelResourcesInfo::Fields(platform::FieldVisitor& v) {
  v.Field("rectTransform", rectTransform);
  v.Field("resourceInfos", resourceInfos);
  v.Field("yOffset", yOffset);
}

}  // namespace world
