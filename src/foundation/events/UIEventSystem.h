#pragma once
#include <any>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/events/DynamicEventManager.h"
#include "foundation/events/EnumNames.h"

namespace foundation {

// The fully qualified name of a user-interface class: "namespace.ClassName", or the class name
// alone for a class outside any namespace. A class names itself with
//   static constexpr std::string_view kTypeName = "ui.GameScreen";
// and a class that cannot be changed gets a specialisation of this trait instead.
template <class T>
struct UITypeName {
  static constexpr std::string_view value = T::kTypeName;
};

// User-interface events of an interface class T, carried by DynamicEventManager under the key
// "UIVM_SWITCHER_" + name of T + "_" + key (an enum key contributes its member name).
class UIEventSystem {
 public:
  static constexpr std::string_view UIEventKey = "UIVM_SWITCHER_";

  template <class T>
  static std::string ComposeKey(std::string_view key) {
    return std::string(KeyText<T>(key).View());
  }

  template <class T, class F>
  static DisposeHandle AddEvent(std::string_view key, F&& value) {
    return DynamicEventManager::Add(KeyText<T>(key).View(), std::forward<F>(value));
  }
  template <class T, class V>
  static void InvokeEvent(std::string_view key, V&& value) {
    DynamicEventManager::Invoke(KeyText<T>(key).View(), std::forward<V>(value));
  }
  template <class T, class A>
  static void RemoveEvent(std::string_view key, const A& value) {
    DynamicEventManager::Remove(KeyText<T>(key).View(), value);
  }

  template <class T, NamedEnum E, class F>
  static DisposeHandle AddEvent(E key, F&& value) {
    EnumKeyBuffer buffer;
    return AddEvent<T>(EnumKey(key, buffer), std::forward<F>(value));
  }
  template <class T, NamedEnum E, class V>
  static void InvokeEvent(E key, V&& value) {
    EnumKeyBuffer buffer;
    InvokeEvent<T>(EnumKey(key, buffer), std::forward<V>(value));
  }
  template <class T, NamedEnum E, class A>
  static void RemoveEvent(E key, const A& value) {
    EnumKeyBuffer buffer;
    RemoveEvent<T>(EnumKey(key, buffer), value);
  }

 private:
  // The composed key, built on the stack when it is short (the usual case) so a raise does
  // not allocate; long keys fall back to a string.
  class ComposedKey {
   public:
    ComposedKey(std::string_view typeName, std::string_view key) {
      std::size_t length = UIEventKey.size() + typeName.size() + 1 + key.size();
      char* out = _chars.data();
      if (length > _chars.size()) {
        _long.resize(length);
        out = _long.data();
      }
      _view = std::string_view(out, length);
      for (std::string_view part : {UIEventKey, typeName, std::string_view("_"), key}) {
        part.copy(out, part.size());
        out += part.size();
      }
    }
    ComposedKey(const ComposedKey&) = delete;
    ComposedKey& operator=(const ComposedKey&) = delete;
    std::string_view View() const { return _view; }

   private:
    std::array<char, 128> _chars;
    std::string _long;
    std::string_view _view;
  };

  template <class T>
  static ComposedKey KeyText(std::string_view key) {
    return ComposedKey(UITypeName<T>::value, key);
  }
};

}  // namespace foundation
