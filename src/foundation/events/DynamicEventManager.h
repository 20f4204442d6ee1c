#pragma once
#include <any>
#include <concepts>
#include <string_view>
#include <type_traits>
#include <utility>

#include "foundation/events/DisposeContainer.h"
#include "foundation/events/EnumNames.h"
#include "foundation/events/EventActions.h"

namespace foundation {

// A plain callable for the untyped value channel. Such a callable also accepts an ObjectArray
// (it converts to std::any), so without this the two Add overloads would be ambiguous.
template <class F>
inline constexpr bool kIsObjectCallable =
    std::is_invocable_v<std::decay_t<F>&, const std::any&> && !std::is_same_v<std::decay_t<F>, ObjectAction> &&
    !std::is_same_v<std::decay_t<F>, ObjectArrayAction>;
template <class F>
concept ObjectCallable = kIsObjectCallable<F>;

// The untyped value and untyped array channels, with the same rules as EventManager. The value
// callbacks receive exactly the object raised (an empty std::any included); the array
// callbacks receive the caller's array itself. This array channel is not EventManager's one.
class DynamicEventManager {
 public:
  static DisposeHandle Add(std::string_view key, ObjectAction action);
  static DisposeHandle Add(std::string_view key, ObjectArrayAction action);
  template <ObjectCallable F>
  static DisposeHandle Add(std::string_view key, F callback) {
    return Add(key, ObjectAction(std::move(callback)));
  }
  static void Remove(std::string_view key, const ObjectAction& action);
  static void Remove(std::string_view key, const ObjectArrayAction& action);
  static void Invoke(std::string_view key, const std::any& value);
  static void Invoke(std::string_view key, ObjectArray& value);
  static void Invoke(std::string_view key, ObjectArray&& value) { Invoke(key, value); }
  // A const array would silently travel as one untyped value; refuse it.
  static void Invoke(std::string_view key, const ObjectArray& value) = delete;

  template <NamedEnum E, class F>
  static DisposeHandle Add(E key, F&& callback) {
    EnumKeyBuffer buffer;
    return Add(EnumKey(key, buffer), std::forward<F>(callback));
  }
  template <NamedEnum E, class A>
  static void Remove(E key, const A& action) {
    EnumKeyBuffer buffer;
    Remove(EnumKey(key, buffer), action);
  }
  template <NamedEnum E, class V>
  static void Invoke(E key, V&& value) {
    EnumKeyBuffer buffer;
    Invoke(EnumKey(key, buffer), std::forward<V>(value));
  }

  // Drops the tables of the two untyped channels.
  static void ResetStatics();
};

}  // namespace foundation
