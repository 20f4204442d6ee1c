#pragma once
#include <algorithm>
#include <cstddef>

#include "loot/GenericStorage.h"
#include "loot/ObservableList.h"

namespace loot {

struct CollectionStorageParameters {
  int Capacity = 0;
  void Fields(platform::FieldVisitor& v) { v.FieldNotNegative("Capacity", Capacity); }
};

// A storage backed by an observable list. Full at Capacity elements or more; Add may go past it,
// only TryAdd refuses a full storage.
template <class TV>
class CollectionStorage : public GenericStorage<TV> {
 public:
  ObservableList<TV> Collection;

  const CollectionStorageParameters& Parameters() const { return _parameters; }
  // Changes the capacity and keeps the contents.
  void SetParameters(const CollectionStorageParameters& parameters) { _parameters = parameters; }

  // Starts over with a fresh, empty list: the old contents and the old list's subscribers are
  // dropped.
  void Init(const CollectionStorageParameters& parameters) {
    _parameters = parameters;
    Collection.Reset();
    // Filled and emptied over and over: room for a full storage from the start (within reason).
    constexpr int kMostReserved = 64;
    Collection.Reserve(static_cast<std::size_t>(std::clamp(parameters.Capacity, 0, kMostReserved)));
    _initialized = true;
    OnInit();
  }
  bool IsInitialized() const { return _initialized; }

  int Quantity() const override { return Collection.Count(); }
  bool IsFull() const override { return Collection.Count() >= _parameters.Capacity; }
  bool IsEmpty() const override { return Collection.Count() == 0; }
  // Empties the list (its events fire); none of the storage callbacks.
  void Clear() override { Collection.Clear(); }

  void Awake() override { Init(_parameters); }
  void Fields(platform::FieldVisitor& v) override {
    GenericStorage<TV>::Fields(v);
    v.Field("Parameters", _parameters);
  }

 protected:
  void AddInternal(TV value) override {
    Collection.Add(value);
    OnAdded(value);
  }
  void RemoveInternal(TV value) override {
    Collection.Remove(value);
    OnRemoved(value);
  }
  virtual void OnInit() {}
  virtual void OnAdded(TV) {}
  virtual void OnRemoved(TV) {}

 private:
  CollectionStorageParameters _parameters;
  bool _initialized = false;
};

}  // namespace loot
