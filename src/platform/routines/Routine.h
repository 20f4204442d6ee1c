#pragma once
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/routines/RoutineFrames.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/routines/RoutineOwner.h"
#include "platform/routines/Waits.h"

namespace platform {

class Routine;
class RoutinePromise;
class RoutineScheduler;

// What a suspended routine is waiting for. The promise records the kind and argument; the
// scheduler stamps the frame, deadline and pass when the routine hands control back.
struct RoutineWait {
  enum class Kind : std::uint8_t { None, NextFrame, Seconds, Realtime, EndOfFrame, Until, While, Nested };
  Kind kind = Kind::None;
  float seconds = 0.f;
  const std::function<bool()>* predicate = nullptr;  // lives in the awaiting frame
  std::coroutine_handle<RoutinePromise> child;       // Nested: the routine being awaited
  int frame = 0;
  double until = 0.0;
  std::uint64_t pass = 0;
};

template <class T>
concept RoutineAwaitable = std::same_as<std::remove_cvref_t<T>, NextFrame> ||
    std::same_as<std::remove_cvref_t<T>, EndOfFrame> || std::same_as<std::remove_cvref_t<T>, WaitSeconds> ||
    std::same_as<std::remove_cvref_t<T>, WaitRealtime> || std::same_as<std::remove_cvref_t<T>, WaitUntil> ||
    std::same_as<std::remove_cvref_t<T>, WaitWhile> || std::same_as<std::remove_cvref_t<T>, Routine>;

// Awaiting another routine: it runs at once, nested, and the awaiting one continues when it ends.
struct NestedRoutineAwaiter;

class RoutinePromise {
 public:
  using Handle = std::coroutine_handle<RoutinePromise>;

  // Frames are kept for the next routine of their size (RoutineFrames.h).
  static void* operator new(std::size_t size) { return TakeRoutineFrame(size); }
  static void operator delete(void* frame, std::size_t size) noexcept { GiveBackRoutineFrame(frame, size); }

  Routine get_return_object() noexcept;
  // Lazy: the body first runs when the scheduler starts it (or a parent awaits it).
  std::suspend_always initial_suspend() noexcept { return {}; }
  // Stays suspended at the end so the owner (scheduler or parent) destroys the frame.
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  // Kept for the scheduler, which rethrows it under the guard.
  void unhandled_exception() noexcept { _exception = std::current_exception(); }

  std::suspend_always await_transform(NextFrame) noexcept { return Set(RoutineWait::Kind::NextFrame); }
  std::suspend_always await_transform(EndOfFrame) noexcept { return Set(RoutineWait::Kind::EndOfFrame); }
  std::suspend_always await_transform(WaitSeconds w) noexcept { return Set(RoutineWait::Kind::Seconds, w.seconds); }
  std::suspend_always await_transform(WaitRealtime w) noexcept { return Set(RoutineWait::Kind::Realtime, w.seconds); }
  // The awaited temporary lives in this frame until the routine resumes, so a pointer is enough.
  std::suspend_always await_transform(const WaitUntil& w) noexcept {
    _wait.predicate = &w.predicate;
    return Set(RoutineWait::Kind::Until);
  }
  std::suspend_always await_transform(const WaitWhile& w) noexcept {
    _wait.predicate = &w.predicate;
    return Set(RoutineWait::Kind::While);
  }
  NestedRoutineAwaiter await_transform(Routine&& child) noexcept;
  NestedRoutineAwaiter await_transform(Routine& child) noexcept;
  // Only the waits above make sense to the scheduler; anything else would suspend the routine
  // with nothing to wake it.
  template <class T>
  requires(!RoutineAwaitable<T>) void await_transform(T&&) = delete;

 private:
  friend class RoutineScheduler;
  friend struct NestedRoutineAwaiter;

  std::suspend_always Set(RoutineWait::Kind kind, float seconds = 0.f) noexcept {
    _wait.kind = kind;
    _wait.seconds = seconds;
    return {};
  }

  RoutineWait _wait;
  Handle _parent;  // set while nested in another routine
  std::exception_ptr _exception;
};

// The coroutine return type: `Routine Walk() { co_await NextFrame{}; co_await WaitSeconds{0.5f}; }`.
// Owns the coroutine frame until a scheduler starts it or a parent awaits it.
// Parameters are copied into the frame, but a lambda coroutine reads its captures from the
// closure object: a member function, or a lambda that outlives the routine, is the safe form.
class [[nodiscard]] Routine {
 public:
  using promise_type = RoutinePromise;

  Routine() noexcept = default;
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Empty() const noexcept { return !_handle; }

 private:
  friend class RoutinePromise;
  friend class RoutineScheduler;
  friend struct NestedRoutineAwaiter;

  explicit Routine(RoutinePromise::Handle handle) noexcept : _handle(handle) {}
  RoutinePromise::Handle Release() noexcept { return std::exchange(_handle, {}); }
  void Reset() noexcept {
    if (_handle) std::exchange(_handle, {}).destroy();
  }

  RoutinePromise::Handle _handle;
};

struct NestedRoutineAwaiter {
  Routine owned;  // keeps an awaited temporary alive (and destroys it) with the awaiting frame
  RoutinePromise::Handle child;

  bool await_ready() const noexcept { return !child || child.done(); }
  void await_suspend(RoutinePromise::Handle parent) noexcept {
    child.promise()._parent = parent;
    parent.promise()._wait.kind = RoutineWait::Kind::Nested;
    parent.promise()._wait.child = child;
  }
  void await_resume() const noexcept {}
};

inline Routine RoutinePromise::get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }

inline NestedRoutineAwaiter RoutinePromise::await_transform(Routine&& child) noexcept {
  NestedRoutineAwaiter awaiter{std::move(child), {}};
  awaiter.child = awaiter.owned._handle;
  return awaiter;
}

inline NestedRoutineAwaiter RoutinePromise::await_transform(Routine& child) noexcept {
  return NestedRoutineAwaiter{Routine(), child._handle};
}

}  // namespace platform
