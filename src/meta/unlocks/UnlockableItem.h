#pragma once
#include <string>
#include <vector>

#include "foundation/config/ObjectConfig.h"
#include "meta/Product.h"
#include "meta/unlocks/Lockers.h"
#include "meta/unlocks/UnlockConditions.h"
#include "platform/data/AssetRef.h"
#include "platform/data/Poly.h"

namespace meta {

// Something the player's progress opens (content/Assets/Unlockables/<Name>.json). It stays locked
// until it is opened, recorded under its name + ".unlocked"; opening it hands out the product's
// reward (without charging the price, which only has to be payable), clears the condition and
// unlocks every locker in order.
class UnlockableItem : public platform::Object {
  PT_REFLECT(meta, UnlockableItem)

 public:
  static constexpr std::string_view kUnlockedSuffix = ".unlocked";

  std::vector<platform::Poly<ILocker>> _lockers;
  meta::Product Product;
  platform::Poly<IUnlockCondition> Condition;

  std::string UnlockedKey() const { return name + std::string(kUnlockedSuffix); }
  bool IsLocked() const;
  void Unlock();
  void OnLocked();

  void Fields(platform::FieldVisitor& v) override {
    v.Field("_lockers", _lockers);
    v.Field("Product", Product);
    v.Field("Condition", Condition);
  }
};

// The ordered list of unlockables (content/Configs/UnlockConfig.json).
class UnlockConfig : public foundation::ObjectConfig {
  PT_REFLECT(meta, UnlockConfig)

 public:
  std::vector<platform::AssetRef<UnlockableItem>> Unlocks;

  static UnlockConfig* Get() { return GetConfig<UnlockConfig>(); }
  std::vector<UnlockableItem*> GetLocked() const;
  void Fields(platform::FieldVisitor& v) override { v.Field("Unlocks", Unlocks); }
};

// One step of the player's progress: the first locked unlockable opens when its condition is
// met, else its condition counts the step.
class UnlockHandler {
 public:
  static void ProcessUnlocks();
  static void ProcessUnlocks(UnlockConfig& config);
};

}  // namespace meta
