#pragma once
#include <functional>
#include <memory>

namespace platform {

class CompositeDisposable;
class Component;
class GameObject;

// Anything that holds a resource until it is disposed (a subscription, a group of them).
class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

namespace detail {

// The shared state of one subscription. The source keeps it in its list and skips it once it is
// disposed; the subscriber's handles share it. Disposing never calls back into the source, so a
// handle may outlive its source (or the engine) and still be disposed safely.
struct SubscriptionCore {
  virtual ~SubscriptionCore() = default;
  void Dispose() {
    if (disposed) return;
    disposed = true;
    if (running == 0) ReleaseCallbacks();
  }
  // Drops the callbacks (and whatever they captured); deferred while one of them runs.
  virtual void ReleaseCallbacks() {}

  bool disposed = false;
  int running = 0;  // > 0 while a callback of this subscription is on the stack
};

// Marks a core as running for the scope, and releases its callbacks afterwards when it was
// disposed from inside the callback.
class RunningScope {
 public:
  explicit RunningScope(SubscriptionCore& core) : _core(core) { ++_core.running; }
  ~RunningScope() {
    if (--_core.running == 0 && _core.disposed) _core.ReleaseCallbacks();
  }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;

 private:
  SubscriptionCore& _core;
};

}  // namespace detail

// A handle to one subscription (or to any clean-up action). Copies share the subscription;
// disposing any of them ends it. Disposing twice, or disposing an empty handle, does nothing.
class Disposable final : public IDisposable {
 public:
  Disposable() = default;
  explicit Disposable(std::shared_ptr<detail::SubscriptionCore> core) : _core(std::move(core)) {}

  // Runs `onDispose` once, on the first Dispose().
  static Disposable Create(std::function<void()> onDispose);

  void Dispose() override {
    if (_core) _core->Dispose();
  }
  // True once disposed (or completed); an empty handle reads as disposed.
  bool IsDisposed() const { return !_core || _core->disposed; }
  bool SameAs(const Disposable& other) const { return _core == other._core; }
  explicit operator bool() const { return static_cast<bool>(_core); }

  // Chaining forms of the free AddTo functions: Observable::Interval(1.0).Subscribe(f).AddTo(_group).
  Disposable AddTo(CompositeDisposable& group) const;
  // Disposed when the object of `owner` is destroyed.
  Disposable AddTo(Component& owner) const;
  Disposable AddTo(GameObject& owner) const;

 private:
  std::shared_ptr<detail::SubscriptionCore> _core;
};

}  // namespace platform
