#include "world/hud/GuiLevelResourcesInfo.h"

#include <algorithm>

#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"

namespace world {

GuiLevelResourcesInfo::ResourceInfo* GuiLevelResourcesInfo::Find(std::string_view id) {
  for (ResourceInfo& info : resourceInfos) {
    if (const loot::Loot* l = info.loot.Get(); l && l->idFromConfig == id) return &info;
  }
  return nullptr;
}

void GuiLevelResourcesInfo::AddLevelResourceInfoInCount(loot::Loot* itemLoot, int count) {
  if (!itemLoot) return;
  if (ResourceInfo* info = Find(itemLoot->idFromConfig)) {
    info->AddInCount(count);
    return;
  }
  resourceInfos.push_back(ResourceInfo{platform::Ref<loot::Loot>(itemLoot), count, false});
}

void GuiLevelResourcesInfo::RemoveLevelResourceInfoInCount(loot::Loot* itemLoot, int count) {
  if (!itemLoot) return;
  ResourceInfo* info = Find(itemLoot->idFromConfig);
  if (!info) return;
  info->RemoveInCount(count);
  if (info->GetIsEmpty()) std::erase_if(resourceInfos, [](const ResourceInfo& i) { return i.GetIsEmpty(); });
}

void GuiLevelResourcesInfo::ClearInfos() {
  platform::Log::Debug("Cleared");
  resourceInfos.clear();
}

int GuiLevelResourcesInfo::CountOf(std::string_view id) const {
  for (const ResourceInfo& info : resourceInfos) {
    if (const loot::Loot* l = info.loot.Get(); l && l->idFromConfig == id) return info.count;
  }
  return 0;
}

void GuiLevelResourcesInfo::Fields(platform::FieldVisitor& v) {
  v.Field("resourceInfos", resourceInfos);
  v.Field("yOffset", yOffset);
}

}  // namespace world
