/*
 * Flips the collected flag first, then raises the event, then runs the optional callback, so
 * listeners and callback both see the new state.
 */
#include "loot/ItemModel.h"

#include "platform/core/Guard.h"

namespace loot {

void ItemModel::Take(std::function<void(ITakeable*)> callback) {
  IsCollected = true;
  Collected.Invoke();
  if (callback) platform::Guarded("item taken callback", [&] { callback(this); });
}

void ItemModel::Drop(std::function<void(IDroppable*)> callback) {
  IsCollected = false;
  Dropped.Invoke();
  if (callback) platform::Guarded("item dropped callback", [&] { callback(this); });
}

}  // namespace loot
