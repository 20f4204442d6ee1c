#pragma once
#include "loot/IConstructableBuilding.h"
#include "loot/LootDropTrigger.h"
#include "loot/LootStorage.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"
#include "world/construction/ConstructionBuilder.h"
#include "world/effects/PuffEffect.h"
#include "world/houses/House.h"

namespace world {

class ConstructableBuildingCounters;

// A construction site: every item delivered to it fills the next element of the building;
// complete, its house rises (or its full visual shows), the delivery zone hides and the site
// takes nothing more. A demolition site works the other way: it starts full, every item removes
// an element, and once empty it gives way to constructableBuildingForReplace. How far a site
// has got is saved after every item, so a new run goes on from there.
class ConstructableBuilding : public platform::Behaviour, public loot::IConstructableBuilding {
  PT_REFLECT(world, ConstructableBuilding)

 public:
  static constexpr std::string_view kConstructedSound = "Building_Constructed";
  static constexpr std::string_view kDestroyedSound = "Building_Destroyed";

  bool isFullOnStart = false;
  bool isDestroyOnReceive = false;
  platform::Ref<platform::Transform> fullConstructionVisualTrans;
  platform::Ref<House> fullConstructionHouse;
  platform::Ref<ConstructableBuilding> constructableBuildingForReplace;
  platform::Ref<platform::Transform> stepsElementsHolderTrans;
  platform::Ref<platform::Transform> buildZoneTrans;
  platform::Ref<PuffEffect> explosionFx;
  platform::Ref<PuffEffect> smokeFx;
  // Made on first activation; the elements keep their own state.
  ConstructionBuilder constructionBuilder;
  platform::Ref<ConstructableBuildingCounters> constructableBuildingCounters;

  // One item has arrived: one element more (or less, for a demolition).
  void ReceiveConstructionElement() override;
  // The building's work is done: complete, or (demolition) empty.
  bool IsWorkDone() const;
  loot::LootStorage* LootStorage() const { return _lootStorage.Get(); }
  loot::LootDropTrigger* LootDropTrigger() const { return _lootDropTrigger.Get(); }

  void Start() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  // Items already built in an earlier run, replayed as if they had arrived.
  int RestoreProgress();
  void SaveProgress() const;
  void StopTakingItems();
  static void PlayFx(PuffEffect* fx);

  platform::Ref<loot::LootStorage> _lootStorage;
  // The site's delivery volume, blocked once the work is done.
  platform::Ref<loot::LootDropTrigger> _lootDropTrigger;
};

}  // namespace world
