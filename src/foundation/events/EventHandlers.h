#pragma once
#include <memory>
#include <type_traits>
#include <unordered_map>

#include "foundation/events/EventBase.h"

// Static holders of the channel tables. A table is created by the first Add to its channel;
// until then Remove and Invoke on that channel find nothing and do nothing.
namespace foundation {

// Owns one lazily created table for the whole run. It is deliberately never destroyed at exit:
// handles disposed during static destruction (a static service's EventDisposal) must still find
// a valid table. Reset() frees it (tests, via ResetStatics).
template <class T>
class StaticTable {
 public:
  constexpr StaticTable() = default;
  StaticTable(const StaticTable&) = delete;
  StaticTable& operator=(const StaticTable&) = delete;

  T* Find() const { return _table; }
  T& GetOrCreate() {
    if (_table == nullptr) _table = new T();
    return *_table;
  }
  void Reset() {
    delete _table;
    _table = nullptr;
  }

 private:
  T* _table = nullptr;
};

class SingleEventHandler {
 public:
  static inline StaticTable<SingleEvent> singleEvents;
};

class ObjectArgsHandler {
 public:
  static inline StaticTable<ObjectArgsEvent> events;
};

class DynamicArgHandler {
 public:
  static inline StaticTable<DynamicArgEvent> events;
};

class DynamicArgsHandler {
 public:
  static inline StaticTable<DynamicArgsEvent> events;
};

// One GenericEvent<T> per exact argument type T, created by the first Add for that T.
class GenericEventHandler {
 public:
  using TypeKey = const void*;
  using Map = std::unordered_map<TypeKey, std::unique_ptr<EventBase>>;

  static inline StaticTable<Map> events;

  template <class T>
  static GenericEvent<T>* Find() {
    Map* map = events.Find();
    if (map == nullptr) return nullptr;
    auto found = map->find(KeyOf<T>());
    return found == map->end() ? nullptr : static_cast<GenericEvent<T>*>(found->second.get());
  }

  template <class T>
  static GenericEvent<T>& GetOrCreate() {
    auto& slot = events.GetOrCreate()[KeyOf<T>()];
    if (!slot) slot = std::make_unique<GenericEvent<T>>();
    return static_cast<GenericEvent<T>&>(*slot);
  }

 private:
  // The address of a per-type variable: unique per exact type and cheap to hash.
  template <class T>
  struct TypeTag {
    static constexpr char id = 0;
  };
  template <class T>
  static TypeKey KeyOf() {
    static_assert(std::is_same_v<T, std::remove_cvref_t<T>>, "the typed channel is keyed by plain value types");
    return &TypeTag<T>::id;
  }
};

}  // namespace foundation
