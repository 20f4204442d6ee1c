#pragma once
#include <string_view>
#include <vector>

#include "loot/Loot.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/ui/RectTransform.h"

namespace world {

class GuiLevelResourceInfo;

// The HUD's list of the items the townspeople currently want: one entry per kind of item (same
// catalogue id) with its outstanding count, in order of first appearance, each drawn as a row
// made from the row template under this object. Entries whose count drops to 0 or below leave
// the list with their row; the rows below move up.
class GuiLevelResourcesInfo : public platform::Behaviour {
  PT_REFLECT(world, GuiLevelResourcesInfo)

 public:
  struct ResourceInfo {
    platform::Ref<GuiLevelResourceInfo> guiResInfo;
    platform::Ref<loot::Loot> loot;
    int count = 0;
    bool isEmpty = false;

    void AddInCount(int n) { count += n; }
    void RemoveInCount(int n) {
      count -= n;
      if (count <= 0) isEmpty = true;
    }
    int GetCount() const { return count; }
    bool GetIsEmpty() const { return isEmpty; }
    void Fields(platform::FieldVisitor& v);
  };

  platform::Ref<platform::RectTransform> rectTransform;
  std::vector<ResourceInfo> resourceInfos;
  float yOffset = 1.f;

  void AddLevelResourceInfoInCount(loot::Loot* itemLoot, int count);
  void RemoveLevelResourceInfoInCount(loot::Loot* itemLoot, int count);
  void ClearInfos();
  // Binds every row to its entry and stacks the rows downwards from the list's origin.
  void UpdateVisual();
  // The outstanding count of the kind `id`; 0 when it has no entry.
  int CountOf(std::string_view id) const;

  void Fields(platform::FieldVisitor& v) override;

 private:
  ResourceInfo* Find(std::string_view id);
  GuiLevelResourceInfo* CreateRow();

  bool _warnedNoRowTemplate = false;
};

}  // namespace world
