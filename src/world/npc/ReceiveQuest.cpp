/*
 * Keeps a request's numbers and finds the item it asks for. The count is drawn once, deliveries
 * add up until they reach it and set the completed flag, and the item is resolved from its path on
 * first use. The result is kept in mutable fields, so const callers can trigger the lookup.
 */
#include "world/npc/ReceiveQuest.h"

#include <algorithm>
#include <cmath>

#include "platform/data/Resources.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/scene/GameObject.h"

namespace world {

void Quests::ReceiveQuest::GenerateCurrentRequestsCount() {
  if (isRandomized) return;
  const int x = static_cast<int>(std::trunc(additRandIncrementLimits.x));
  const int y = static_cast<int>(std::trunc(additRandIncrementLimits.y));
  // The integer Range leaves out its upper end, hence the + 1, and min and max accept the limits
  // in either order. With requestCount 1 and limits -1 and 1, the sums 0, 1 and 2 become counts of
  // 1, 1 and 2.
  const int r = platform::Random::Range(std::min(x, y), std::max(x, y) + 1);
  curRequestCount = std::max(1, requestCount + r);
  isRandomized = true;
}

void Quests::ReceiveQuest::CompleteRequestInCount(int count) {
  completedRequests += count;
  // Deliveries beyond the count still complete the request and are not cut off, so the remaining
  // count can go below zero.
  if (completedRequests >= curRequestCount) CompleteQuest();
}

loot::Loot* Quests::ReceiveQuest::RequestedItem() const {
  if (loot::Loot* item = _item.Get()) return item;
  if (_looked || requestedItem.empty()) return nullptr;
  _looked = true;
  platform::GameObject* prefab = platform::Resources::LoadTemplate(requestedItem);
  loot::Loot* item = prefab ? prefab->GetComponent<loot::Loot>() : nullptr;
  if (!item) platform::Log::Warning("request item '" + requestedItem + "' is not an item template");
  _item = platform::Ref<loot::Loot>(item);
  return item;
}

void Quests::ReceiveQuest::SetRequestedItem(loot::Loot* item) {
  _item = platform::Ref<loot::Loot>(item);
  // Marks the lookup as done, so the path is not loaded in place of the given item if that item
  // goes away.
  _looked = true;
}

bool Quests::ReceiveQuest::SameTemplateAs(const ReceiveQuest& other) const {
  return requestedItem == other.requestedItem && _item.Get() == other._item.Get() &&
         requestCount == other.requestCount && additRandIncrementLimits == other.additRandIncrementLimits &&
         curRequestCount == other.curRequestCount;
}

void Quests::ReceiveQuest::Fields(platform::FieldVisitor& v) {
  Quest::Fields(v);
  v.Field("requestedItem", requestedItem);
  v.FieldNotNegative("requestCount", requestCount);
  v.Field("additRandIncrementLimits", additRandIncrementLimits);
  v.Field("curRequestCount", curRequestCount);
  v.Field("completedRequests", completedRequests);
  v.Field("isRandomized", isRandomized);
  v.Field("listedInHud", listedInHud);
}

}  // namespace world
