#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/ScratchVector.h"
#include "platform/math/Math.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"

namespace platform {
class Button;
}
namespace loot {
class LootStorage;
}
namespace meta::shop {
class MultiplyShopItem;
}

namespace app {

// Where the bot walks next and why. The planner only reads the scene; the bot gets there by
// steering the joystick.
struct BotGoal {
  enum class Kind { None, Collect, Deliver, Sell, Enter, Upgrade, Pay, Build };

  Kind kind = Kind::None;
  platform::Vec3 at{0.f};
  // Close enough to stop walking (the goal's trigger reaches at least this far).
  float arrival = 0.6f;
  // The object whose trigger the goal is about; the goal lapses when it goes away.
  platform::Ref<platform::GameObject> place;
  std::string what;
  // Places whose triggers the way there should keep clear of (read once, when the goal is made).
  std::vector<platform::Vec3> avoid;
  // Upgrade goals: the shop item to buy.
  std::string product;
  // The longest the bot stands there.
  float maxStay = 6.f;

  // No goal; the list of places to avoid keeps its storage for the next one.
  void Clear() {
    std::vector<platform::Vec3> kept = std::move(avoid);
    kept.clear();
    *this = BotGoal{};
    avoid = std::move(kept);
  }
};

// The scene's objects of type T, in a list borrowed for one scope: planning every goal reuses the
// storage of the last time.
template <class T>
class Found {
 public:
  explicit Found(const platform::Engine& engine) { engine.FindObjectsOfType(*_list); }
  auto begin() { return _list->begin(); }
  auto end() { return _list->end(); }
  bool empty() { return _list->empty(); }
  T* front() { return _list->front(); }

 private:
  platform::ScratchVector<T*> _list;
};

// The active components of type T at or under `root`, in a borrowed list as Found<T> has them.
template <class T>
class InChildren {
 public:
  explicit InChildren(const platform::GameObject& root) { root.GetComponentsInChildren(*_list); }
  auto begin() { return _list->begin(); }
  auto end() { return _list->end(); }

 private:
  platform::ScratchVector<T*> _list;
};

// What the character carries and what the town asks for, read fresh from the scene each time.
class BotPlanner {
 public:
  explicit BotPlanner(platform::Engine& engine) : _engine(engine) {}

  // Coins the bot saves up before it walks to a house's zone to pay (less when less is owed).
  static constexpr std::int64_t kCoinsWorthPaying = 100;

  // The best goal for now: an available entrance first, then a delivery of something carried
  // that somebody (or a building site) wants, then an upgrade the coins pay for, then a payment
  // into a house for sale, then a pallet while the hands have room (with empty hands a kind a
  // building site takes, then a wanted kind; while saving up for a house, an upgrade or a skin,
  // a kind nobody wants, for the sale point), then the sale point for whatever is carried that
  // nobody wants.
  // Written into `goal`, whose list of places to avoid keeps its storage.
  void Next(BotGoal& goal) const;

  // Whether standing at `goal` still does something (items still move between the hands and
  // the place).
  bool StillWorthStaying(const BotGoal& goal) const;

  // Where to walk now on the way from `from` to the goal: the goal itself, or a point beside the
  // first place on the straight way whose trigger would be walked through (another pallet, a
  // sale point, a trash bin would take or give items the goal is not about).
  platform::Vec3 Via(platform::Vec3 from, const BotGoal& goal) const;

  // The ids the character carries, bottom first; empty without a character. The list is kept by
  // the planner and rewritten by the next call.
  const std::vector<std::string>& Carried() const;
  int CarriedCount() const;
  // How many items the hands hold at most.
  int Capacity() const;
  bool HandsFull() const;

  // Upgrades (BotPlannerUpgrades.cpp).
  // Coins spent in the shop (the houses' share of them comes next) and paid into houses.
  void NoteShopPurchase(std::int64_t price) { _dueToHouses += price / 2; }
  void NoteHousePayment(std::int64_t paid) { _dueToHouses = std::max<std::int64_t>(_dueToHouses - paid, 0); }
  // The shop item of the upgrade shop called `name`, or null.
  meta::shop::MultiplyShopItem* ShopItem(const std::string& name) const;
  // The buy button of that item while the shop shows it, else null.
  platform::Button* BuyButton(const std::string& name) const;

 private:
  BotGoal Choose() const;
  // Tutorial (BotTutorial.cpp): while a running tutorial keeps its gate shut until the hands are
  // full, the goal is its pallet, waited at until the hands are full.
  BotGoal TutorialGoal() const;
  bool TutorialWaitsAt(const platform::GameObject* place) const;
  platform::GameObject* Character() const;
  loot::LootStorage* CarriedStack() const;
  // Every other pallet, stall and trash bin within reach.
  void PlacesToAvoid(const platform::GameObject* goal, std::vector<platform::Vec3>& places) const;
  // Ids asked for by receivers that want one kind and are open for it.
  void Wanted(std::vector<std::string>& ids) const;
  // Houses and building sites (BotPlannerHouses.cpp).
  // Coins are wanted: for a house, or for the shop once the first district is behind (there,
  // deliveries come first).
  bool SavingUp() const;
  bool PastFirstDistrict() const;
  // A house for sale is in reach and the coins are not yet worth the walk to its zone.
  bool SavingForHouse() const;
  // An upgrade level on sale or a skin not yet open costs more than the coins there are.
  bool SavingForShop() const;
  // The nearest house for sale in reach while the coins are worth the walk; none otherwise.
  BotGoal PayGoal(platform::Vec3 me) const;
  // Whether the house of a Pay goal still takes the coins there are (above the reserve).
  bool StillPaying(const BotGoal& goal) const;
  // Coins kept back from a house that still needs `owed`: the cheapest thing in the shop while it
  // costs less, unless the houses are owed their share of the last purchase (so the shop and the
  // houses take turns, as a player buys them).
  std::int64_t Reserve(std::int64_t owed) const;
  // The price of the cheapest upgrade that helps or skin not yet open; 0 when there is none.
  std::int64_t CheapestInShop() const;
  // Ids asked for by building sites that still take items.
  void WantedBySites(std::vector<std::string>& ids) const;
  // The cheapest upgrade the coins pay for among those that help, in its zone; none otherwise.
  BotGoal UpgradeGoal() const;
  // Every upgrade zone within reach but `goal`.
  void UpgradeZones(const platform::GameObject* goal, std::vector<platform::Vec3>& zones) const;

  platform::Engine& _engine;
  std::int64_t _dueToHouses = 0;
  mutable std::vector<std::string> _carried;
};

}  // namespace app
