/*
 * Throws an item at the bin and hides its visual, leaving the rest to a lambda that runs on
 * arrival. The lambda owns the callback and a copy of the destroy flag.
 */
#include "loot/LootTrashPresenter.h"

#include "loot/Loot.h"
#include "platform/core/Guard.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/Engine.h"

namespace loot {

void LootTrashPresenter::OnDrop(Loot* item, std::function<void(IDroppable*)> onComplete) {
  if (!item) return;
  const platform::Ref<LootTrashPresenter> self(this);
  // Copied now, so changing the setting during the flight does not affect this item.
  const bool autoDestroy = _autoDestroy;
  item->ThrowTo(_targetPoint.Get(), _speed, [autoDestroy, onComplete = std::move(onComplete)](IThrowable* thrown) {
    auto* loot = static_cast<Loot*>(thrown);
    if (onComplete) platform::Guarded("trash delivery", [&] { onComplete(loot); });
    // Destroyed only after the callback, which therefore still receives a live item.
    if (autoDestroy) platform::Engine::Current().Destroy(loot->gameObject());
  });
  if (item->Root) item->Root->Disable();
}

void LootTrashPresenter::Fields(platform::FieldVisitor& v) {
  v.FieldNotNegative("Speed", _speed);
  v.Field("_targetPoint", _targetPoint);
  v.Field("_autoDestroy", _autoDestroy);
}

}  // namespace loot
