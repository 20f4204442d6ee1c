#include "foundation/events/EventDisposal.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/log/Log.h"

namespace foundation {

EventDisposal::~EventDisposal() {
  // A destructor must not throw: a failing clean-up is logged and the rest still run.
  while (!_disposeActions.empty()) {
    try {
      Dispose();
    } catch (const std::exception& e) {
      platform::Log::Error(std::string("Exception while disposing a subscription: ") + e.what());
    } catch (...) {
      platform::Log::Error("Unknown exception while disposing a subscription");
    }
  }
}

EventDisposal::EventDisposal(EventDisposal&& other) noexcept
    : _disposeActions(std::exchange(other._disposeActions, {})) {}

EventDisposal& EventDisposal::operator=(EventDisposal&& other) {
  if (this != &other) {
    Dispose();
    _disposeActions = std::exchange(other._disposeActions, {});
  }
  return *this;
}

void EventDisposal::Add(DisposeHandle container) { _disposeActions.push_back(std::move(container)); }

void EventDisposal::Dispose() {
  // Front removal is linear, but an owner holds a handful of handles and the order matters.
  while (!_disposeActions.empty()) {
    DisposeHandle handle = std::move(_disposeActions.front());
    _disposeActions.erase(_disposeActions.begin());
    if (handle) handle->Invoke();
  }
}

DisposeHandle AddTo(DisposeHandle container, EventDisposal& disposal) {
  disposal.Add(container);
  return container;
}

}  // namespace foundation
