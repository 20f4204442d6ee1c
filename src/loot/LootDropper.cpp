/*
 * Picks items from a storage and hands them over, through a presenter if one is set. Dropping by
 * id goes through Find and then the overload for a given item, which removes it from the storage,
 * lets the presenter show it, marks it as no longer collected and finally runs the completion.
 * TryDropFromTop uses the same overload, but takes items by position and skips the checks made in
 * Find.
 */
#include "loot/LootDropper.h"

#include "foundation/storage/ComponentStorage.h"
#include "loot/Loot.h"
#include "platform/core/Guard.h"
#include "platform/data/TypeRegistry.h"
#include "platform/text/TextUtil.h"

namespace loot {

LootDropper::LootDropper() { _recipient.reset(std::make_unique<RecipientBottomElement>()); }

void LootDropper::SetPresenter(platform::Component* presenter) {
  auto* typed = dynamic_cast<ILootDropPresenter*>(presenter);
  _presenter = typed ? platform::Ref<ILootDropPresenter>(presenter, typed) : nullptr;
}

bool LootDropper::Offerable(const Loot* item) const {
  if (!item || !item->Model.IsCollected) return false;
  const ILootDropPresenter* presenter = _presenter.Get();
  return !presenter || presenter->CanRelease(*item);
}

Loot* LootDropper::Find(const std::string& id) {
  LootStorage* storage = _storage.Get();
  if (!storage) return nullptr;
  if (platform::TrimView(id).empty()) {
    // The list is a member so its memory is reused between calls. It is emptied again after the
    // choice, so no plain item pointers stay behind.
    _candidates.clear();
    for (const platform::Ref<Loot>& ref : storage->Collection)
      if (Loot* loot = ref.Get(); Offerable(loot)) _candidates.push_back(loot);
    if (_candidates.empty()) return nullptr;
    const int count = static_cast<int>(_candidates.size());
    const int index = _recipient ? _recipient->ChooseIndex(count) : 0;
    // An index outside 0 to count - 1 means no item, and the drop by id then does nothing.
    Loot* chosen = index >= 0 && index < count ? _candidates[static_cast<std::size_t>(index)] : nullptr;
    _candidates.clear();
    return chosen;
  }
  for (const platform::Ref<Loot>& ref : storage->Collection)
    if (Loot* loot = ref.Get(); loot && loot->Model.Id == id && Offerable(loot)) return loot;
  return nullptr;
}

void LootDropper::Drop(const std::string& id, std::function<void(IDroppable*)> onComplete) {
  if (Loot* item = Find(id)) Drop(item, std::move(onComplete));
}

bool LootDropper::HandsOverAtOnce() const {
  const ILootDropPresenter* presenter = _presenter.Get();
  return !presenter || presenter->HandsOverAtOnce();
}

void LootDropper::Finish(Loot& item, const std::function<void(IDroppable*)>& onComplete) {
  // The item must be released before the completion runs: LootDropReceiver::Receive marks it
  // collected again, and a later Drop would undo that.
  item.Drop(nullptr);
  if (onComplete) platform::Guarded("drop completion", [&] { onComplete(&item); });
}

void LootDropper::Drop(Loot* item, std::function<void(IDroppable*)> onComplete) {
  LootStorage* storage = _storage.Get();
  if (!item || !storage) return;
  const platform::Ref<Loot> ref(item);
  // Removed before the presenter starts, so another ask during a long flight cannot find the same
  // item.
  storage->Remove(ref);
  ILootDropPresenter* presenter = _presenter.Get();
  if (!presenter || presenter->HandsOverAtOnce()) {
    // Finished here once the presenter has let go, with nothing kept for later.
    bool handedOver = !presenter;
    // The callback writes to a local variable, which works only because such a presenter calls
    // back before OnDrop returns. If it does not call back, the completion is not run.
    if (presenter) presenter->OnDrop(item, [&handedOver](IDroppable*) { handedOver = true; });
    // The item is looked up again, since the presenter may have destroyed it.
    if (Loot* loot = ref.Get(); loot && handedOver) Finish(*loot, onComplete);
    return;
  }
  // This can outlive the dropper, so it captures the item reference and the completion but not
  // this.
  auto done = [ref, onComplete = std::move(onComplete)](IDroppable*) {
    Loot* loot = ref.Get();
    if (!loot) return;
    loot->Drop(nullptr);
    if (onComplete) platform::Guarded("drop completion", [&] { onComplete(loot); });
  };
  presenter->OnDrop(item, done);
}

bool LootDropper::TryDropFromTop(int count, std::vector<Loot*>& drops, std::function<void(IDroppable*)> onComplete) {
  drops.clear();
  LootStorage* storage = _storage.Get();
  if (!storage || storage->IsEmpty()) return false;
  // Stops at count or at an empty storage, whichever comes first. A destroyed item's place uses up
  // one pass: with A, a dead place and C on top, a count of 2 yields only C.
  for (int i = 0; i < count && !storage->IsEmpty(); ++i) {
    if (Loot* item = storage->Collection[storage->Quantity() - 1].Get()) {
      drops.push_back(item);
      Drop(item, nullptr);
    } else {
      storage->Remove(platform::Ref<Loot>());  // a destroyed item's place: nothing to throw
    }
  }
  // Runs once for the whole batch, with null instead of an item, and does not wait for presenters
  // that finish later.
  if (onComplete) platform::Guarded("drop from top completion", [&] { onComplete(nullptr); });
  return true;
}

void LootDropper::Awake() { foundation::ComponentStorage::Add<LootDropper>(this); }

void LootDropper::OnDestroy() { foundation::ComponentStorage::Remove<LootDropper>(this); }

void LootDropper::Fields(platform::FieldVisitor& v) {
  v.Field("_storage", _storage);
  v.Field("_recipient", _recipient);
  v.Field("_presenter", _presenter);
}

}  // namespace loot
