#pragma once
#include <memory>

#include "platform/core/Action.h"

namespace foundation {

// A subscription handle: holds one clean-up action, run at most once.
class DisposeContainer {
 public:
  explicit DisposeContainer(platform::Action<> disposeAction) : _disposeAction(std::move(disposeAction)) {}
  DisposeContainer(const DisposeContainer&) = delete;
  DisposeContainer& operator=(const DisposeContainer&) = delete;

  // Runs the clean-up if it is still present, and drops it; later calls do nothing. The action
  // is dropped before it runs, so a clean-up that reaches this handle again does nothing.
  void Invoke();

  bool IsDisposed() const { return !_disposeAction; }

 private:
  platform::Action<> _disposeAction;
};

using DisposeHandle = std::shared_ptr<DisposeContainer>;

inline DisposeHandle MakeDisposeHandle(platform::Action<> disposeAction) {
  return std::make_shared<DisposeContainer>(std::move(disposeAction));
}

}  // namespace foundation
