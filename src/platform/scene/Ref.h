#pragma once
#include <utility>

#include "platform/scene/Object.h"

namespace platform {

// A weak handle to a scene object, component or asset. It reads as absent once the target is
// destroyed, so "if present" checks are safe across frames. T may be an interface implemented
// by a component; the handle watches the Object that carries it.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // From an object that is (or carries) a T. `owner` is the Object whose lifetime counts.
  Ref(Object* owner, T* target) : _token(owner ? LifeToken::Acquire(owner->Token()) : nullptr), _ptr(target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> && std::is_base_of_v<Object, U> Ref(U* target)
      : Ref(static_cast<Object*>(target), static_cast<T*>(target)) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : _token(LifeToken::Acquire(other.Token())), _ptr(other.Raw()) {}

  Ref(const Ref& other) : _token(LifeToken::Acquire(other._token)), _ptr(other._ptr) {}
  Ref(Ref&& other) noexcept : _token(std::exchange(other._token, nullptr)), _ptr(std::exchange(other._ptr, nullptr)) {}
  Ref& operator=(const Ref& other) {
    if (this != &other) {
      LifeToken* t = LifeToken::Acquire(other._token);
      LifeToken::Release(_token);
      _token = t;
      _ptr = other._ptr;
    }
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    if (this != &other) {
      LifeToken::Release(_token);
      _token = std::exchange(other._token, nullptr);
      _ptr = std::exchange(other._ptr, nullptr);
    }
    return *this;
  }
  ~Ref() { LifeToken::Release(_token); }

  T* Get() const { return (_token && _token->target) ? _ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { *this = Ref(); }

  // The object whose lifetime the handle watches (absent once destroyed).
  Object* Owner() const { return _token ? _token->target : nullptr; }
  LifeToken* Token() const { return _token; }
  T* Raw() const { return _ptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  LifeToken* _token = nullptr;
  T* _ptr = nullptr;
};

}  // namespace platform
