/*
 * Holds a value and tells subscribers when SetValue changes it, remembering the value before.
 * Copies, equality and hashing concern the data alone: subscribers belong to one object and are
 * not carried over.
 */
#pragma once
#include <functional>
#include <utility>

#include "loot/ObservableBase.h"

namespace loot {

// One observed value. Setting an equal value does nothing; a different one is stored, then
// OnChanged and OnChangedValues(old, new) fire in that order.
template <class T>
class Observable final : public ObservableBase {
 public:
  Observable() = default;
  explicit Observable(T initial) : value(std::move(initial)) {}
  Observable(const Observable& other)
      : value(other.value), prevValue(other.prevValue), prevValueInitialized(other.prevValueInitialized) {}
  // Keeps this object's own subscribers and fires no event, even when the value differs.
  Observable& operator=(const Observable& other) {
    value = other.value;
    prevValue = other.prevValue;
    prevValueInitialized = other.prevValueInitialized;
    return *this;
  }

  const T& Value() const { return value; }
  void SetValue(T next) {
    if (next == value) return;
    // Both fields are updated before the events, so handlers see the new state: going from 3 to 5
    // leaves prevValue 3 and value 5.
    prevValue = std::exchange(value, std::move(next));
    prevValueInitialized = true;
    _onChanged.Invoke();
    _onChangedValues.Invoke(prevValue, value);
  }

  utilities::Event<>& OnChanged() override { return _onChanged; }
  utilities::Event<T, T>& OnChangedValues() { return _onChangedValues; }

  friend bool operator==(const Observable& a, const Observable& b) { return a.value == b.value; }

  // Public, so a direct write bypasses prevValue and the events.
  T value{};
  T prevValue{};
  bool prevValueInitialized = false;

 private:
  utilities::Event<> _onChanged;
  utilities::Event<T, T> _onChangedValues;
};

}  // namespace loot

template <class T>
struct std::hash<loot::Observable<T>> {
  // Hashes only the value, to agree with operator==, which ignores prevValue.
  std::size_t operator()(const loot::Observable<T>& o) const { return std::hash<T>{}(o.value); }
};
