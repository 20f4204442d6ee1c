#pragma once
#include <functional>
#include <string>

#include "loot/ICollector.h"
#include "loot/ILootCollectionPresenter.h"
#include "loot/ItemModel.h"
#include "loot/LootStorage.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/CallbackList.h"
#include "platform/scene/RefCodec.h"

namespace loot {

// Takes items into a storage (the carried stack) and lets a presenter show them arriving. It
// registers itself in the component storage under its object so trigger volumes find it.
class LootCollector : public platform::Behaviour, public ICollector {
  PT_REFLECT(loot, LootCollector)

 public:
  struct CollectionEvents {
    platform::CallbackList<ItemModel> _collected;
    void OnCollected(const ItemModel& model) { _collected.Invoke(model); }
    void Fields(platform::FieldVisitor& v) { v.Field("_collected", _collected); }
  };

  // True while the storage has room.
  bool CanCollect() const;
  // Whether Collect would take this item now: not collected yet, room in the storage, and the
  // id filter (when set) passes. Senders ask before they let an item go.
  bool CanAccept(const Loot& pickup) const;
  // Takes the item (it is stored at once and leaves its parent, keeping its world pose), then the
  // presenter shows it arriving; onCompleted and the collected callbacks run once it has arrived.
  // Refused items are left untouched.
  void Collect(Loot* pickup, std::function<void(Loot*)> onCompleted = nullptr);

  LootStorage* Storage() const { return _storage.Get(); }
  const std::string& Id() const { return _id; }
  void SetStorage(LootStorage* storage) { _storage = platform::Ref<LootStorage>(storage); }
  void SetPresenter(platform::Component* presenter);
  void SetId(std::string id) { _id = std::move(id); }
  CollectionEvents& Events() { return _events; }

  void Awake() override;
  // Items destroyed while carried leave no dead places behind in the stack.
  void Update() override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  bool PassesId(const ItemModel& model) const;

  std::string _id;
  platform::Ref<LootStorage> _storage;
  platform::Ref<ILootCollectionPresenter> _presenter;
  CollectionEvents _events;
};

}  // namespace loot
