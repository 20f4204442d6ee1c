#include "platform/rx/Disposable.h"

#include "platform/core/Guard.h"

namespace platform {

namespace {

struct ActionCore final : detail::SubscriptionCore {
  explicit ActionCore(std::function<void()> f) : onDispose(std::move(f)) {}
  void ReleaseCallbacks() override {
    // Moved out first: the action may dispose other handles or drop the last copy of this one.
    std::function<void()> f = std::move(onDispose);
    onDispose = nullptr;
    if (f) Guarded("dispose action", f);
  }
  std::function<void()> onDispose;
};

}  // namespace

Disposable Disposable::Create(std::function<void()> onDispose) {
  return Disposable(std::make_shared<ActionCore>(std::move(onDispose)));
}

}  // namespace platform
