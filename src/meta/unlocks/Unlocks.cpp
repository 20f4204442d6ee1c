/*
 * Opens unlockables one at a time, in the order of the config, with their state and counters in
 * the preferences. Each ProcessUnlocks call deals with the first locked item alone, so an item
 * that cannot open yet, or has no condition, holds back those after it.
 */
#include <charconv>

#include "foundation/events/EventManager.h"
#include "meta/unlocks/Lockers.h"
#include "meta/unlocks/UnlockConditions.h"
#include "meta/unlocks/UnlockableItem.h"
#include "platform/data/TypeRegistry.h"
#include "platform/prefs/Prefs.h"

namespace meta {

void CustomEventLocker::Lock() {
  if (!_lockEvent.empty()) foundation::EventManager::Invoke(_lockEvent);
}

void CustomEventLocker::Unlock() {
  if (!_unlockEvent.empty()) foundation::EventManager::Invoke(_unlockEvent);
}

std::int64_t SavedCounterCondition::Counter() const {
  const std::string text = platform::Prefs::GetString(_prefsKey, "0");
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Text that overflows or has something after the number, such as 12x, reads as 0.
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

void SavedCounterCondition::SetCounter(std::int64_t value) {
  platform::Prefs::SetString(_prefsKey, std::to_string(value));
}

bool UnlockableItem::IsLocked() const { return platform::Prefs::GetInt(UnlockedKey(), 0) != 1; }

void UnlockableItem::Unlock() {
  IPrice* price = Product.Price();
  // Without a payable price nothing changes and the condition is not cleared, so a later step can
  // try again.
  if (!price || !price->IsCanBuy()) return;
  // Recorded before the reward and the lockers run, so code they call already finds the item
  // unlocked.
  platform::Prefs::SetInt(UnlockedKey(), 1);
  if (IReward* reward = Product.Reward()) reward->TakeReward();
  if (Condition) Condition->Clear();
  for (auto& locker : _lockers)
    if (locker) locker->Unlock();
}

void UnlockableItem::OnLocked() {
  for (auto& locker : _lockers)
    if (locker) locker->Lock();
}

std::vector<UnlockableItem*> UnlockConfig::GetLocked() const {
  // The pointers are borrowed from the config's references, so use them only while those are held.
  std::vector<UnlockableItem*> locked;
  for (const auto& item : Unlocks)
    if (item && item->IsLocked()) locked.push_back(item.get());
  return locked;
}

void UnlockHandler::ProcessUnlocks() {
  if (UnlockConfig* config = UnlockConfig::Get()) ProcessUnlocks(*config);
}

void UnlockHandler::ProcessUnlocks(UnlockConfig& config) {
  const std::vector<UnlockableItem*> locked = config.GetLocked();
  if (locked.empty()) return;
  UnlockableItem& first = *locked.front();
  if (!first.Condition) return;
  // With a SavedCounterCondition and RequiredCount 5, four calls raise the counter from 0 to 4 and
  // the fifth finds 4 > 3 and opens the item.
  if (first.Condition->IsMet())
    first.Unlock();
  else
    first.Condition->Process();
}

}  // namespace meta
