/*
 * Moves an accepted item into the storage and reports it once it has arrived. Collect checks the
 * item, detaches it, marks it taken and stores it within the same call; only the completion and
 * the collected callbacks wait for the presenter, or run at once when there is none. Awake and
 * OnDestroy keep the component storage entry in step with the component's life.
 */
#include "loot/LootCollector.h"

#include "foundation/storage/ComponentStorage.h"
#include "loot/Loot.h"
#include "loot/StorageUtils.h"
#include "platform/core/Guard.h"
#include "platform/data/TypeRegistry.h"
#include "platform/text/TextUtil.h"

namespace loot {

bool LootCollector::CanCollect() const {
  const LootStorage* storage = _storage.Get();
  return storage && !storage->IsFull();
}

bool LootCollector::PassesId(const ItemModel& model) const {
  // Both sides are trimmed, so a filter of " wood " accepts an item with id "wood". A blank filter
  // accepts every id.
  const std::string_view wanted = platform::TrimView(_id);
  return wanted.empty() || platform::TrimView(model.Id) == wanted;
}

bool LootCollector::CanAccept(const Loot& pickup) const {
  return !pickup.Model.IsCollected && CanCollect() && PassesId(pickup.Model);
}

void LootCollector::Collect(Loot* pickup, std::function<void(Loot*)> onCompleted) {
  if (!pickup || !CanAccept(*pickup)) return;
  const platform::Ref<Loot> item(pickup);
  const platform::Ref<LootCollector> self(this);
  // Off the place it lay on (a pallet's pile point, which counts as free again): carried items
  // stand at the scene's top level, where the presenter moves them in world space.
  pickup->transform()->SetParent(nullptr, true);
  // CanAccept has already shown that _storage is set. The callback borrows the local item by
  // reference, so it must run before Take returns.
  pickup->Take([this, &item](ITakeable*) { _storage->Add(item); });

  // The presenter may call this much later, so it holds references that can turn null instead of
  // pointers. An item destroyed on the way ends the collection without any callback.
  auto finish = [self, item, onCompleted = std::move(onCompleted)] {
    Loot* loot = item.Get();
    if (!loot) return;
    if (onCompleted) platform::Guarded("collect completion", [&] { onCompleted(loot); });
    // Both references are read after onCompleted, because that callback may destroy the item or
    // this collector.
    if (LootCollector* collector = self.Get(); collector && item) collector->_events.OnCollected(loot->Model);
  };
  if (ILootCollectionPresenter* presenter = _presenter.Get())
    presenter->OnTook(pickup, [finish](ITakeable*) { finish(); });
  else
    finish();
}

void LootCollector::SetPresenter(platform::Component* presenter) {
  auto* typed = dynamic_cast<ILootCollectionPresenter*>(presenter);
  // A component that does not implement the interface clears the presenter, and Collect then
  // finishes immediately.
  _presenter = typed ? platform::Ref<ILootCollectionPresenter>(presenter, typed) : nullptr;
}

void LootCollector::Awake() { foundation::ComponentStorage::Add<LootCollector>(this); }

void LootCollector::Update() {
  if (LootStorage* storage = _storage.Get()) ForgetDestroyed(*storage);
}

void LootCollector::OnDestroy() { foundation::ComponentStorage::Remove<LootCollector>(this); }

void LootCollector::Fields(platform::FieldVisitor& v) {
  v.Field("_id", _id);
  v.Field("_storage", _storage);
  v.Field("_presenter", _presenter);
  v.Field("_events", _events);
}

}  // namespace loot
