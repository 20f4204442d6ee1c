/*
 * Runs a handle's clean-up from a local, so the action outlives the handle's own copy.
 */
#include "foundation/events/DisposeContainer.h"

#include <utility>

namespace foundation {

void DisposeContainer::Invoke() {
  if (!_disposeAction) return;
  platform::Action<> action = std::exchange(_disposeAction, platform::Action<>());
  action();
}

}  // namespace foundation
