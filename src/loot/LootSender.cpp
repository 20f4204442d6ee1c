#include "loot/LootSender.h"

#include "loot/LootCollector.h"
#include "platform/data/TypeRegistry.h"

namespace loot {

LootSender::LootSender() { _recipient.reset(std::make_unique<RecipientTopElement>()); }

void LootSender::RequestSendInternal(LootCollector* collector) {
  LootStorage* storage = _storage.Get();
  if (!storage || !collector || storage->IsEmpty() || !collector->CanCollect()) return;
  const int index = _recipient ? _recipient->ChooseIndex(storage->Quantity()) : storage->Quantity() - 1;
  if (index < 0 || index >= storage->Quantity()) return;
  Loot* item = storage->Collection[index].Get();
  if (!item) {
    // A destroyed item keeps its place until removed; drop the place so the pile moves on.
    storage->Remove(platform::Ref<Loot>());
    return;
  }
  // Asked first, so a refused item stays on the pile instead of vanishing.
  if (!collector->CanAccept(*item)) return;
  storage->Remove(platform::Ref<Loot>(item));
  collector->Collect(item, [](Loot*) {});
}

void LootSender::Fields(platform::FieldVisitor& v) {
  v.Field("_storage", _storage);
  v.Field("_recipient", _recipient);
}

}  // namespace loot
