#pragma once
#include <string>

#include "loot/Loot.h"
#include "platform/math/Math.h"
#include "platform/scene/RefCodec.h"
#include "world/npc/Quests.h"

namespace world {

class Quests::Quest {
 public:
  bool isCompleted = false;

  void CompleteQuest() { isCompleted = true; }
  bool GetIsCompleted() const { return isCompleted; }
  void Fields(platform::FieldVisitor& v) { v.Field("isCompleted", isCompleted); }
};

// A townsperson's delivery request: curRequestCount items of the kind of requestedItem.
// Templates live in the scene; a townsperson always gets a copy.
class Quests::ReceiveQuest : public Quests::Quest {
 public:
  // The item template asked for ("Templates/Items/ParcelBox"); its catalogue id and icons are used.
  std::string requestedItem;
  int requestCount = 1;
  platform::Vec2 additRandIncrementLimits{-1.f, 1.f};
  int curRequestCount = 1;
  int completedRequests = 0;
  bool isRandomized = false;
  // How many of this request's items the HUD's wanted list holds: only what was added there is
  // ever taken out again.
  int listedInHud = 0;

  ReceiveQuest() : curRequestCount(requestCount) {}

  // Once: curRequestCount = max(1, requestCount + r), r a whole number drawn uniformly between
  // the two limits cut towards zero, both included.
  void GenerateCurrentRequestsCount();
  void CompleteRequestInCount(int count);
  int GetRemainingRequestCountToComplete() const { return curRequestCount - completedRequests; }
  int GetRequestCount() const { return curRequestCount; }
  int GetCompletedRequestsCount() const { return completedRequests; }
  ReceiveQuest Clone() const { return *this; }

  // The template's Loot; null (logged) when the path names no item.
  loot::Loot* RequestedItem() const;
  // Asks for the kind of `item` (an item or item template already at hand).
  void SetRequestedItem(loot::Loot* item);
  // Same template and numbers: the same entry of a pool.
  bool SameTemplateAs(const ReceiveQuest& other) const;

  void Fields(platform::FieldVisitor& v);

 private:
  mutable platform::Ref<loot::Loot> _item;
  mutable bool _looked = false;  // the path has been looked up (once: a bad path is logged once)
};

}  // namespace world
