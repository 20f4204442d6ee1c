#pragma once
#include <vector>

#include "loot/StorageBase.h"
#include "platform/scene/CallbackList.h"

namespace loot {

// A storage of T that reports each change to designers through five data-bound callback lists.
template <class T>
class GenericStorage : public StorageBase {
 public:
  struct ItemStorageEvents {
    platform::CallbackList<> _onFirstAdded;
    platform::CallbackList<> _onLastRemoved;
    platform::CallbackList<> _onStorageFulled;
    platform::CallbackList<T> _onItemAdded;
    platform::CallbackList<T> _onItemRemoved;

    void OnFirstAdded() { _onFirstAdded.Invoke(); }
    void OnLastRemoved() { _onLastRemoved.Invoke(); }
    void OnFulled() { _onStorageFulled.Invoke(); }
    void OnItemAdded(T value) { _onItemAdded.Invoke(value); }
    void OnItemRemoved(T value) { _onItemRemoved.Invoke(value); }

    void Fields(platform::FieldVisitor& v) {
      v.Field("_onFirstAdded", _onFirstAdded);
      v.Field("_onLastRemoved", _onLastRemoved);
      v.Field("_onStorageFulled", _onStorageFulled);
      v.Field("_onItemAdded", _onItemAdded);
      v.Field("_onItemRemoved", _onItemRemoved);
    }
  };

  ItemStorageEvents Callbacks;

  // Refuses a full storage; otherwise adds.
  bool TryAdd(T value) {
    if (IsFull()) return false;
    Add(value);
    return true;
  }
  // Adds without looking at the capacity: the change first, then item-added, first-added (when
  // it is now the only one) and fulled (when it is now full).
  void Add(T value) {
    AddInternal(value);
    Callbacks.OnItemAdded(value);
    if (Quantity() == 1) Callbacks.OnFirstAdded();
    if (IsFull()) Callbacks.OnFulled();
  }
  // Item-removed is reported whether or not the value was stored; last-removed when empty after.
  void Remove(T value) {
    RemoveInternal(value);
    Callbacks.OnItemRemoved(value);
    if (IsEmpty()) Callbacks.OnLastRemoved();
  }
  void AddRange(const std::vector<T>& values) {
    for (const T& v : values) Add(v);
  }

  void Fields(platform::FieldVisitor& v) override { v.Field("Callbacks", Callbacks); }

 protected:
  virtual void AddInternal(T value) = 0;
  virtual void RemoveInternal(T value) = 0;
};

}  // namespace loot
