#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

namespace platform {

// A callback with an identity, so it can be removed "by identity" without comparing
// std::functions. An Action bound to (object, member function) equals every other Action
// bound to the same pair; an Action made from any other callable gets a fresh identity that
// its copies share.
template <class... Args>
class Action {
 public:
  Action() = default;

  template <class F>
  requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, Action>) Action(F f)
      : _fn(std::move(f)), _serial(NextSerial()) {}

  // Bound to (object, member function): called through a plain function pointer, so binding one
  // (as every subscription of a component does) allocates nothing.
  template <class T>
  Action(T* object, void (T::*method)(Args...)) : _object(object), _invokeMember(&InvokeMember<T>) {
    static_assert(sizeof(method) <= sizeof(_method));
    std::memcpy(_method.data(), &method, sizeof(method));
  }

  void operator()(Args... args) const {
    if (_invokeMember)
      _invokeMember(*this, std::forward<Args>(args)...);
    else
      _fn(std::forward<Args>(args)...);
  }
  explicit operator bool() const { return _invokeMember != nullptr || static_cast<bool>(_fn); }

  // True when both stand for the same operation bound to the same object.
  bool SameAs(const Action& other) const {
    if (_serial != 0 || other._serial != 0) return _serial == other._serial;
    return _object == other._object && _method == other._method && _object != nullptr;
  }

  const void* Target() const { return _object; }

 private:
  template <class T>
  static void InvokeMember(const Action& action, Args... args) {
    void (T::*method)(Args...);
    std::memcpy(&method, action._method.data(), sizeof(method));
    (static_cast<T*>(const_cast<void*>(action._object))->*method)(std::forward<Args>(args)...);
  }

  static std::uint64_t NextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
  }

  std::function<void(Args...)> _fn;
  std::uint64_t _serial = 0;
  const void* _object = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> _method{};
  void (*_invokeMember)(const Action&, Args...) = nullptr;
};

using Func = std::function<bool()>;

}  // namespace platform
