#pragma once
#include <cstddef>
#include <vector>

#include "foundation/events/DisposeContainer.h"

namespace foundation {

// The subscription handles of one owner, disposed together when the owner is disabled or
// destroyed. Usable again after Dispose. Destroying it disposes what it still holds, so a
// subscriber that goes away never leaves a callback to itself on the bus.
class EventDisposal {
 public:
  EventDisposal() = default;
  ~EventDisposal();
  EventDisposal(const EventDisposal&) = delete;
  EventDisposal& operator=(const EventDisposal&) = delete;
  EventDisposal(EventDisposal&& other) noexcept;
  EventDisposal& operator=(EventDisposal&& other);  // disposes what this one held

  void Add(DisposeHandle container);

  // Takes the first handle off the list and invokes it, until the list is empty: handles go in
  // the order they were added, and one added by a clean-up during the loop goes in this call.
  void Dispose();

  std::size_t Count() const { return _disposeActions.size(); }

 private:
  std::vector<DisposeHandle> _disposeActions;
};

// Adds `container` to `disposal` and returns it, so a subscription reads as one expression:
//   AddTo(EventManager::Add(MainEnumEvent::Win, action), _dispose);
DisposeHandle AddTo(DisposeHandle container, EventDisposal& disposal);

}  // namespace foundation
