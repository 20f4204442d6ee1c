#pragma once
#include "loot/CollectionStorage.h"
#include "platform/scene/Object.h"

namespace loot {

// Chooses which element of a collection storage to hand out. Components hold one as a typed
// value (platform::Poly<StorageElementRecipient>), so data picks the rule:
// { "type": "RecipientTopElement" }.
class StorageElementRecipient : public platform::Reflected {
 public:
  // The chosen element, or an empty value when the storage is empty.
  template <class T>
  T Get(const CollectionStorage<T>& storage) {
    const int count = storage.Collection.Count();
    if (count <= 0) return T{};
    const int index = ChooseIndex(count);
    if (index < 0 || index >= count) return T{};
    return storage.Collection[index];
  }
  // An index in [0, count) for a non-empty storage.
  virtual int ChooseIndex(int count) = 0;
};

// The last element added.
class RecipientTopElement final : public StorageElementRecipient {
  PT_REFLECT(loot, RecipientTopElement)
 public:
  int ChooseIndex(int count) override { return count - 1; }
};

// The first element.
class RecipientBottomElement final : public StorageElementRecipient {
  PT_REFLECT(loot, RecipientBottomElement)
 public:
  int ChooseIndex(int) override { return 0; }
};

// A uniformly random element, drawn from the game's seeded generator.
class RecipientRandomElement final : public StorageElementRecipient {
  PT_REFLECT(loot, RecipientRandomElement)
 public:
  int ChooseIndex(int count) override;
};

}  // namespace loot
