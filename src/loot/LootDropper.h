#pragma once
#include <functional>
#include <string>
#include <vector>

#include "loot/IDropper.h"
#include "loot/ILootDropPresenter.h"
#include "loot/LootStorage.h"
#include "loot/StorageElementRecipient.h"
#include "platform/data/Poly.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"

namespace loot {

// Gives items away from the carried stack: out of the stack storage, released by the presenter
// (the hands), marked dropped, then handed to whoever asked. Only items the presenter can
// release are offered to receivers, so an item still flying to the hands stays in the stack.
// It registers itself in the component storage under its object.
class LootDropper : public platform::Behaviour, public IDropper {
  PT_REFLECT(loot, LootDropper)

 public:
  LootDropper();

  // Of kind `id` (exact match), or, for a blank id, the one the recipient rule picks (the
  // bottom-most by default). Nothing happens, and onComplete is not called, when none fits.
  void Drop(const std::string& id, std::function<void(IDroppable*)> onComplete) override;
  bool HandsOverAtOnce() const override;
  // Gives this item away.
  void Drop(Loot* item, std::function<void(IDroppable*)> onComplete);
  // Gives away up to `count` items from the top (items in the air too: they fall), listing them
  // in `drops`; then onComplete once with no item. False, without the callback, when empty.
  bool TryDropFromTop(int count, std::vector<Loot*>& drops, std::function<void(IDroppable*)> onComplete);

  LootStorage* Storage() const { return _storage.Get(); }
  void SetStorage(LootStorage* storage) { _storage = platform::Ref<LootStorage>(storage); }
  void SetPresenter(platform::Component* presenter);

  void Awake() override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  // Whether the item can go to a receiver now.
  bool Offerable(const Loot* item) const;
  Loot* Find(const std::string& id);
  static void Finish(Loot& item, const std::function<void(IDroppable*)>& onComplete);

  platform::Ref<LootStorage> _storage;
  platform::Poly<StorageElementRecipient> _recipient;
  platform::Ref<ILootDropPresenter> _presenter;
  std::vector<Loot*> _candidates;  // scratch for one choice, kept to avoid allocations
};

}  // namespace loot
