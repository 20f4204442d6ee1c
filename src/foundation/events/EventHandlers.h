#pragma once
#include <memory>
#include <type_traits>
#include <vector>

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

// One GenericEvent<T> per exact argument type T, created by the first Add for that T and found
// through a variable of its own (no lookup on a raise).
class GenericEventHandler {
 public:
  template <class T>
  static GenericEvent<T>* Find() {
    static_assert(std::is_same_v<T, std::remove_cvref_t<T>>, "the typed channel is keyed by plain value types");
    return Slot<T>::table;
  }

  template <class T>
  static GenericEvent<T>& GetOrCreate() {
    if (!Find<T>()) {
      Slot<T>::table = new GenericEvent<T>();
      resets.GetOrCreate().push_back(&Slot<T>::Reset);
    }
    return *Slot<T>::table;
  }

  // Frees every typed table (ResetStatics).
  static void Reset() {
    if (auto* all = resets.Find())
      for (void (*reset)() : *all) reset();
    resets.Reset();
  }

 private:
  template <class T>
  struct Slot {
    static inline GenericEvent<T>* table = nullptr;
    static void Reset() {
      delete table;
      table = nullptr;
    }
  };
  // How to free each typed table made so far.
  static inline StaticTable<std::vector<void (*)()>> resets;
};

}  // namespace foundation
