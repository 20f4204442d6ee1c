#pragma once
#include <string>
#include <vector>

#include "loot/Pallet.h"
#include "platform/scene/RefCodec.h"
#include "world/npc/ReceiveQuest.h"

namespace world {

class House;
class NpcUnit;

// Opens one house when a progress action fires: it rises into its place.
struct UnlockHouseAction {
  std::string header = "Unlock House Action";
  platform::Ref<House> houseToUnlock;

  void Unlock();
  void Fields(platform::FieldVisitor& v);
};

// Opens one pallet when a progress action fires.
struct UnlockPalletAction {
  std::string header = "Unlock Pallet Action";
  platform::Ref<loot::Pallet> palletToUnlock;

  void Unlock();
  void Fields(platform::FieldVisitor& v) {
    v.Field("header", header);
    v.Field("palletToUnlock", palletToUnlock);
  }
};

// One step of a district's progress: once every listed townsperson has fulfilled a request and
// every listed house is open (or, with isCompleteOnAnyHouse, any one of them), it opens its
// houses and pallets and adds its request templates to the world's pool.
struct StageProgressAction {
  std::string header = "Progress Action";
  std::vector<platform::Ref<House>> checkHouses;
  bool isCompleteOnAnyHouse = false;
  std::vector<platform::Ref<NpcUnit>> checkUnits;
  std::vector<UnlockHouseAction> housesUnlocks;
  std::vector<UnlockPalletAction> palletsUnlocks;
  std::vector<Quests::ReceiveQuest> receiveQuests;
  bool isAutocomplete = false;
  bool isCompleted = false;

  void CheckQuestsProgress();
  int GetQuestsCountToComplete() const {
    return static_cast<int>(checkUnits.size()) + static_cast<int>(checkHouses.size());
  }
  void LaunchAllUnlockActions();
  void Complete() { isCompleted = true; }
  bool GetIsCompleted() const { return isCompleted; }
  int GetDroppedBoxCount() const;

  void Fields(platform::FieldVisitor& v);
};

}  // namespace world
