#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Guard.h"
#include "platform/rx/Observable.h"

namespace platform {

namespace detail {
template <class T>
struct ObserverCore final : SubscriptionCore {
  void ReleaseCallbacks() override {
    onNext = nullptr;
    onCompleted = nullptr;
  }
  typename IObservable<T>::OnNext onNext;
  typename IObservable<T>::OnCompleted onCompleted;
};
}  // namespace detail

// A value cell that tells its subscribers about every change. Subscribe delivers the current
// value at once, then each new value; setting an equal value notifies nobody (use
// SetValueAndForceNotify for that). Dispose completes every subscriber and ends the cell: later
// subscribers get only their completion. Callbacks run under the loop guard and may subscribe,
// dispose, set the value again (a nested notification) or even destroy the cell.
template <class T>
class ReactiveProperty final : public IObservable<T>, public IDisposable {
 public:
  using typename IObservable<T>::OnNext;
  using typename IObservable<T>::OnCompleted;

  ReactiveProperty() : _value() {}
  explicit ReactiveProperty(T initial) : _value(std::move(initial)) {}
  ~ReactiveProperty() override {
    if (_destroyedFlag) *_destroyedFlag = true;
  }
  ReactiveProperty(const ReactiveProperty&) = delete;
  ReactiveProperty& operator=(const ReactiveProperty&) = delete;

  const T& Value() const { return _value; }
  void SetValue(T value) {
    if (_value == value) return;
    _value = std::move(value);
    Notify();
  }
  void SetValueAndForceNotify(T value) {
    _value = std::move(value);
    Notify();
  }

  using IObservable<T>::Subscribe;
  Disposable Subscribe(OnNext onNext, OnCompleted onCompleted) override {
    if (_disposed) {
      if (onCompleted) Guarded("reactive property completion", onCompleted);
      return Disposable();
    }
    auto core = std::make_shared<detail::ObserverCore<T>>();
    core->onNext = std::move(onNext);
    core->onCompleted = std::move(onCompleted);
    Compact();
    _observers.push_back(core);
    Disposable handle(core);
    if (core->onNext) {
      const T current = _value;
      detail::RunningScope running(*core);
      Guarded("reactive property subscriber", [&] { core->onNext(current); });
    }
    return handle;
  }

  void Dispose() override {
    if (_disposed) return;
    _disposed = true;
    bool destroyed = false;
    bool* outer = std::exchange(_destroyedFlag, &destroyed);
    ++_depth;
    const std::size_t n = _observers.size();
    for (std::size_t i = 0; i < n && !destroyed; ++i) {
      std::shared_ptr<detail::ObserverCore<T>> o = _observers[i];
      if (o->disposed) continue;
      detail::RunningScope running(*o);
      o->disposed = true;
      if (o->onCompleted) Guarded("reactive property completion", o->onCompleted);
    }
    if (destroyed) {
      if (outer) *outer = true;
      return;
    }
    --_depth;
    _destroyedFlag = outer;
    Compact();
  }

  bool IsDisposed() const { return _disposed; }
  bool HasObservers() const {
    for (auto& o : _observers)
      if (!o->disposed) return true;
    return false;
  }

 private:
  void Notify() {
    if (_disposed) return;
    const T current = _value;  // a nested set must not change what the rest of this pass sees
    bool destroyed = false;
    bool* outer = std::exchange(_destroyedFlag, &destroyed);
    ++_depth;
    const std::size_t n = _observers.size();  // later subscribers already got the value
    for (std::size_t i = 0; i < n; ++i) {
      // A copy of the handle: the cell (and its list) may be destroyed by the callback.
      std::shared_ptr<detail::ObserverCore<T>> o = _observers[i];
      if (o->disposed || !o->onNext) continue;
      {
        detail::RunningScope running(*o);
        Guarded("reactive property subscriber", [&] { o->onNext(current); });
      }
      if (destroyed) {
        if (outer) *outer = true;
        return;
      }
    }
    --_depth;
    _destroyedFlag = outer;
    Compact();
  }

  void Compact() {
    if (_depth > 0) return;
    std::erase_if(_observers, [](const std::shared_ptr<detail::ObserverCore<T>>& o) { return o->disposed; });
  }

  T _value;
  std::vector<std::shared_ptr<detail::ObserverCore<T>>> _observers;
  bool* _destroyedFlag = nullptr;  // set while notifying: tells the loop the cell is gone
  int _depth = 0;
  bool _disposed = false;
};

}  // namespace platform
