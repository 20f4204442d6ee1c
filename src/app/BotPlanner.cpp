#include "app/BotPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "loot/LootCollector.h"
#include "loot/LootDropReceiver.h"
#include "loot/LootDropTrigger.h"
#include "loot/LootSaller.h"
#include "loot/LootStorage.h"
#include "loot/Pallet.h"
#include "loot/TrashBin.h"
#include "meta/shop/MultiplyShopItem.h"
#include "platform/physics/Collider.h"
#include "world/construction/ConstructableBuilding.h"
#include "world/stages/StageUnlockTrigger.h"

namespace app {

namespace {

float FlatDistance(platform::Vec3 a, platform::Vec3 b) { return glm::length(platform::Vec2(a.x - b.x, a.z - b.z)); }

bool Has(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Places of a district still waiting below ground are out of reach.
bool WithinReach(const platform::Component& place) { return std::abs(place.transform()->position().y) < 3.f; }

// A drop place the character can use now: active, not blocked, with room.
bool Open(const loot::LootDropTrigger& trigger) {
  if (!trigger.gameObject()->activeInHierarchy() || trigger.isBlocked || !WithinReach(trigger)) return false;
  const loot::LootDropReceiver* receiver = trigger.Receiver();
  if (!receiver) return false;
  const loot::LootStorage* storage = receiver->Storage();
  return storage && !storage->IsFull();
}

bool IsSalePoint(const loot::LootDropTrigger& trigger) {
  const loot::LootDropReceiver* receiver = trigger.Receiver();
  return receiver && receiver->ReceiveItemId().empty() && receiver->GetComponent<loot::LootSaller>();
}

bool IsTrash(const loot::LootDropTrigger& trigger) { return trigger.GetComponentInParent<loot::TrashBin>() != nullptr; }

bool IsSite(const loot::LootDropTrigger& trigger) { return trigger.GetComponent<world::ConstructableBuilding>(); }

// Where to stand to be inside the place's trigger volume: the middle of its volume, which need
// not be at the object's origin (a building site takes items in front of the building).
platform::Vec3 VolumeCentre(const platform::Component& place) {
  platform::ScratchVector<platform::Collider*> volumes;
  place.gameObject()->GetComponents(*volumes);
  for (const platform::Collider* volume : *volumes)
    if (volume->isTrigger && volume->enabled()) return volume->bounds().center;
  return place.transform()->position();
}

}  // namespace

platform::GameObject* BotPlanner::Character() const { return _engine.FindWithTag("Player"); }

loot::LootStorage* BotPlanner::CarriedStack() const {
  platform::GameObject* character = Character();
  auto* collector = character ? character->GetComponent<loot::LootCollector>() : nullptr;
  return collector ? collector->Storage() : nullptr;
}

const std::vector<std::string>& BotPlanner::Carried() const {
  _carried.clear();
  if (const loot::LootStorage* stack = CarriedStack())
    for (const auto& item : stack->Collection)
      if (item) _carried.push_back(item->GetIdFromConfig());
  return _carried;
}

int BotPlanner::CarriedCount() const {
  const loot::LootStorage* stack = CarriedStack();
  if (!stack) return 0;
  return static_cast<int>(std::count_if(stack->Collection.begin(), stack->Collection.end(),
                                        [](const auto& item) { return static_cast<bool>(item); }));
}

int BotPlanner::Capacity() const {
  platform::GameObject* character = Character();
  auto* collector = character ? character->GetComponent<loot::LootCollector>() : nullptr;
  loot::LootStorage* stack = collector ? collector->Storage() : nullptr;
  return stack ? stack->Capacity() : 0;
}

bool BotPlanner::HandsFull() const {
  platform::GameObject* character = Character();
  auto* collector = character ? character->GetComponent<loot::LootCollector>() : nullptr;
  loot::LootStorage* stack = collector ? collector->Storage() : nullptr;
  return !stack || stack->IsFull();
}

void BotPlanner::WantedBySites(std::vector<std::string>& ids) const {
  for (loot::LootDropTrigger* trigger : Found<loot::LootDropTrigger>(_engine)) {
    if (!Open(*trigger) || !IsSite(*trigger)) continue;
    const std::string& id = trigger->Receiver()->ReceiveItemId();
    if (!id.empty() && !Has(ids, id)) ids.push_back(id);
  }
}

void BotPlanner::Wanted(std::vector<std::string>& ids) const {
  for (loot::LootDropTrigger* trigger : Found<loot::LootDropTrigger>(_engine)) {
    if (!Open(*trigger) || IsTrash(*trigger)) continue;
    const std::string& id = trigger->Receiver()->ReceiveItemId();
    if (!id.empty() && !Has(ids, id)) ids.push_back(id);
  }
}

void BotPlanner::Next(BotGoal& goal) const {
  std::vector<platform::Vec3> avoid = std::move(goal.avoid);
  avoid.clear();
  goal = Choose();
  if (goal.kind != BotGoal::Kind::None) PlacesToAvoid(goal.place.Get(), avoid);
  goal.avoid = std::move(avoid);
}

BotGoal BotPlanner::Choose() const {
  BotGoal goal;
  platform::GameObject* character = Character();
  if (!character) return goal;
  const platform::Vec3 me = character->transform()->position();
  const std::vector<std::string>& carried = Carried();
  platform::ScratchVector<std::string> wantedList;
  const std::vector<std::string>& wanted = *wantedList;
  Wanted(*wantedList);
  auto consider = [&](BotGoal::Kind kind, const platform::Component* where, std::string what, float arrival) {
    platform::GameObject* place = where->gameObject();
    const platform::Vec3 at = VolumeCentre(*where);
    if (goal.kind != BotGoal::Kind::None && FlatDistance(me, at) >= FlatDistance(me, goal.at)) return;
    goal = BotGoal{kind, at, arrival, platform::Ref<platform::GameObject>(place), std::move(what), {}, {}};
  };

  if (BotGoal tutorial = TutorialGoal(); tutorial.kind != BotGoal::Kind::None) return tutorial;

  // An entrance that has become available opens the next district.
  for (world::StageUnlockTrigger* entrance : Found<world::StageUnlockTrigger>(_engine)) {
    if (entrance->GetIsEntranceAvailable() && !entrance->GetIsUnlocked() && WithinReach(*entrance))
      consider(BotGoal::Kind::Enter, entrance, "enter " + entrance->gameObject()->name, 0.25f);
  }
  if (goal.kind != BotGoal::Kind::None) return goal;

  // Deliveries of what is carried and wanted.
  for (loot::LootDropTrigger* trigger : Found<loot::LootDropTrigger>(_engine)) {
    if (!Open(*trigger) || IsTrash(*trigger)) continue;
    const std::string& id = trigger->Receiver()->ReceiveItemId();
    if (id.empty() || !Has(carried, id)) continue;
    if (IsSite(*trigger))
      consider(BotGoal::Kind::Build, trigger, "build " + trigger->gameObject()->name + " with " + id, 0.6f);
    else
      consider(BotGoal::Kind::Deliver, trigger, "deliver " + id, 0.6f);
  }
  if (goal.kind != BotGoal::Kind::None) return goal;

  // Coins enough for an upgrade that helps.
  if (BotGoal upgrade = UpgradeGoal(); upgrade.kind != BotGoal::Kind::None) return upgrade;

  // Coins worth paying into a house for sale.
  if (BotGoal pay = PayGoal(me); pay.kind != BotGoal::Kind::None) return pay;

  // A pallet while the hands have room: with empty hands a kind a building site takes (a site
  // needs a whole load or more), then a wanted kind, else any with items. While saving up for a
  // house, a kind nobody wants before a wanted one: those loads go to the sale point.
  if (!HandsFull()) {
    const bool saving = SavingUp();
    platform::ScratchVector<std::string> forSitesList;
    if (carried.empty()) WantedBySites(*forSitesList);
    const std::vector<std::string>& forSites = *forSitesList;
    for (int pass = forSites.empty() ? 1 : 0; pass < 3 && goal.kind == BotGoal::Kind::None; ++pass) {
      for (loot::Pallet* pallet : Found<loot::Pallet>(_engine)) {
        loot::LootStorage* pile = pallet->Storage();
        if (!pile || pile->IsEmpty() || !WithinReach(*pallet)) continue;
        const loot::Loot* top = pile->Collection[pile->Quantity() - 1].Get();
        const std::string id = top ? top->GetIdFromConfig() : std::string();
        if (pass == 0 && !Has(forSites, id)) continue;
        if (pass == 1 && Has(wanted, id) == saving) continue;
        // Nothing of the preferred kind: any pallet will do.
        consider(BotGoal::Kind::Collect, pallet, "collect " + id, 0.5f);
      }
    }
    if (goal.kind != BotGoal::Kind::None && !carried.empty()) {
      // Carrying something for the sale point: only fetch more of the preferred kind, and only
      // while the hands are less than half full (on the way, obstacles knock items off).
      const loot::LootStorage* pile = goal.place->GetComponent<loot::Pallet>()->Storage();
      const loot::Loot* top = pile->Collection[pile->Quantity() - 1].Get();
      if (!top || Has(wanted, top->GetIdFromConfig()) == saving || 2 * CarriedCount() >= Capacity()) goal = BotGoal{};
    }
    if (goal.kind != BotGoal::Kind::None) return goal;
  }

  // Whatever is left in the hands goes to the sale point.
  if (!carried.empty()) {
    for (loot::LootDropTrigger* trigger : Found<loot::LootDropTrigger>(_engine))
      if (Open(*trigger) && IsSalePoint(*trigger)) consider(BotGoal::Kind::Sell, trigger, "sell", 0.6f);
  }
  return goal;
}

void BotPlanner::PlacesToAvoid(const platform::GameObject* goal, std::vector<platform::Vec3>& places) const {
  for (loot::Pallet* pallet : Found<loot::Pallet>(_engine))
    if (pallet->gameObject() != goal && WithinReach(*pallet)) places.push_back(pallet->transform()->position());
  for (loot::LootDropTrigger* trigger : Found<loot::LootDropTrigger>(_engine)) {
    if (trigger->gameObject() == goal || !WithinReach(*trigger)) continue;
    if (IsSalePoint(*trigger) || IsTrash(*trigger)) places.push_back(trigger->transform()->position());
  }
  UpgradeZones(goal, places);
}

platform::Vec3 BotPlanner::Via(platform::Vec3 from, const BotGoal& goal) const {
  constexpr float kClearance = 2.1f;  // a place's trigger reach plus the character's radius
  const std::vector<platform::Vec3>& places = goal.avoid;
  const platform::Vec2 a(from.x, from.z), b(goal.at.x, goal.at.z);
  const platform::Vec2 way = b - a;
  const float length = glm::length(way);
  if (length < 1e-3f) return goal.at;
  const platform::Vec2 along = way / length;
  float nearest = length;
  platform::Vec3 via = goal.at;
  for (const platform::Vec3& place : places) {
    const platform::Vec2 p(place.x, place.z);
    if (glm::length(p - b) < kClearance) continue;  // next to the goal: cannot be avoided
    const float t = glm::dot(p - a, along);
    if (t <= 0.f || t >= length || t >= nearest) continue;
    const platform::Vec2 closest = a + along * t;
    const float off = glm::length(p - closest);
    if (off >= kClearance) continue;
    // Pass on the side the straight way already leans to.
    platform::Vec2 side(-along.y, along.x);
    if (glm::dot(closest - p, side) < 0.f) side = -side;
    const platform::Vec2 point = p + side * (kClearance + 0.6f);
    nearest = t;
    via = platform::Vec3(point.x, goal.at.y, point.y);
  }
  return via;
}

bool BotPlanner::StillWorthStaying(const BotGoal& goal) const {
  if (!goal.place) return false;
  switch (goal.kind) {
    case BotGoal::Kind::Collect: {
      const loot::Pallet* pallet = goal.place->GetComponent<loot::Pallet>();
      loot::LootStorage* pile = pallet ? const_cast<loot::Pallet*>(pallet)->Storage() : nullptr;
      if (TutorialWaitsAt(goal.place.Get())) return !HandsFull();
      return pile && !pile->IsEmpty() && !HandsFull();
    }
    case BotGoal::Kind::Pay:
      return StillPaying(goal);
    case BotGoal::Kind::Deliver:
    case BotGoal::Kind::Build:
    case BotGoal::Kind::Sell: {
      const auto* trigger = goal.place->GetComponent<loot::LootDropTrigger>();
      if (!trigger || !Open(*trigger)) return false;
      const std::string& id = trigger->Receiver()->ReceiveItemId();
      const std::vector<std::string>& carried = Carried();
      return id.empty() ? !carried.empty() : Has(carried, id);
    }
    case BotGoal::Kind::Upgrade: {
      const meta::shop::MultiplyShopItem* item = ShopItem(goal.product);
      return item && item->CanBuy();
    }
    case BotGoal::Kind::Enter: {
      const auto* entrance = goal.place->GetComponent<world::StageUnlockTrigger>();
      return entrance && goal.place->activeInHierarchy() && !entrance->GetIsUnlocked();
    }
    default:
      return false;
  }
}

}  // namespace app
