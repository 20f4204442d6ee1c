#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "foundation/events/DisposeContainer.h"
#include "foundation/events/EnumNames.h"
#include "foundation/events/EventActions.h"
#include "foundation/events/EventHandlers.h"

namespace foundation {

// Argument types of the typed channel: plain value types. ObjectArray has its own channel.
template <class T>
concept TypedEventArg = std::is_same_v<T, std::remove_cvref_t<T>> && !std::is_same_v<T, ObjectArray>;

// The process-wide bus: the no-argument, typed and object-array channels. Every operation takes
// a text key or an enum key (the member name, or the decimal number of an unnamed value).
//
// Add appends (duplicates allowed) and returns a handle that removes exactly that registration.
// Remove drops the first registration of the same operation. Invoke calls the key's callbacks in
// order; a callback added during a raise is called in it, a removed one is not, and an exception
// from a callback ends the raise and reaches the caller. Raising allocates nothing.
class EventManager {
 public:
  // No-argument channel.
  static DisposeHandle Add(std::string_view key, NoArgAction action);
  static void Remove(std::string_view key, const NoArgAction& action);
  static void Invoke(std::string_view key) {
    if (auto* table = SingleEventHandler::singleEvents.Find()) table->events.Invoke(key);
  }

  // Typed channel: one channel per exact type T.
  template <TypedEventArg T>
  static DisposeHandle Add(std::string_view key, TypedAction<T> action) {
    RegistrationToken token = GenericEventHandler::GetOrCreate<T>().events.Add(key, std::move(action));
    return MakeDisposeHandle([key = std::string(key), token] {
      if (auto* table = GenericEventHandler::Find<T>()) table->events.RemoveToken(key, token);
    });
  }
  template <TypedEventArg T>
  static void Remove(std::string_view key, const TypedAction<T>& action) {
    if (auto* table = GenericEventHandler::Find<T>()) table->events.Remove(key, action);
  }
  template <TypedEventArg T>
  static void Invoke(std::string_view key, const T& value) {
    if (auto* table = GenericEventHandler::Find<T>()) table->events.Invoke(key, value);
  }

  // Object-array channel: every callback receives the caller's array itself.
  static DisposeHandle Add(std::string_view key, ObjectArrayAction action);
  static void Remove(std::string_view key, const ObjectArrayAction& action);
  static void Invoke(std::string_view key, ObjectArray& value);
  static void Invoke(std::string_view key, ObjectArray&& value) { Invoke(key, value); }

  // The same operations with enum keys.
  template <NamedEnum E>
  static DisposeHandle Add(E key, NoArgAction action) {
    EnumKeyBuffer buffer;
    return Add(EnumKey(key, buffer), std::move(action));
  }
  template <NamedEnum E>
  static void Remove(E key, const NoArgAction& action) {
    EnumKeyBuffer buffer;
    Remove(EnumKey(key, buffer), action);
  }
  template <NamedEnum E>
  static void Invoke(E key) {
    EnumKeyBuffer buffer;
    if (auto* table = SingleEventHandler::singleEvents.Find()) table->events.Invoke(EnumHashedKey(key, buffer));
  }

  template <TypedEventArg T, NamedEnum E>
  static DisposeHandle Add(E key, TypedAction<T> action) {
    EnumKeyBuffer buffer;
    return Add<T>(EnumKey(key, buffer), std::move(action));
  }
  template <TypedEventArg T, NamedEnum E>
  static void Remove(E key, const TypedAction<T>& action) {
    EnumKeyBuffer buffer;
    Remove<T>(EnumKey(key, buffer), action);
  }
  template <TypedEventArg T, NamedEnum E>
  static void Invoke(E key, const T& value) {
    EnumKeyBuffer buffer;
    if (auto* table = GenericEventHandler::Find<T>()) table->events.Invoke(EnumHashedKey(key, buffer), value);
  }

  template <NamedEnum E>
  static DisposeHandle Add(E key, ObjectArrayAction action) {
    EnumKeyBuffer buffer;
    return Add(EnumKey(key, buffer), std::move(action));
  }
  template <NamedEnum E>
  static void Remove(E key, const ObjectArrayAction& action) {
    EnumKeyBuffer buffer;
    Remove(EnumKey(key, buffer), action);
  }
  template <NamedEnum E>
  static void Invoke(E key, ObjectArray& value) {
    EnumKeyBuffer buffer;
    Invoke(EnumKey(key, buffer), value);
  }
  template <NamedEnum E>
  static void Invoke(E key, ObjectArray&& value) {
    EnumKeyBuffer buffer;
    Invoke(EnumKey(key, buffer), value);
  }

  // Drops every table of the whole bus (all five channels, DynamicEventManager's included).
  // Handles made before stay safe to dispose and do nothing. Not to be called from a callback.
  static void ResetStatics();
};

}  // namespace foundation
