/*
 * Puts the state check in front of the show and hide steps that derived roots supply; ForceEnable
 * goes past it.
 */
#include "utilities/RootProvider.h"

#include <utility>

#include "platform/core/Guard.h"

namespace utilities {

void RootProvider::Enable(std::function<void()> onComplete) {
  if (!IsActive()) EnableInternal(std::move(onComplete));
}

void RootProvider::ForceEnable(std::function<void()> onComplete) { EnableInternal(std::move(onComplete)); }

void RootProvider::Disable(std::function<void()> onComplete) {
  if (IsActive()) DisableInternal(std::move(onComplete));
}

void RootProvider::Complete(const std::function<void()>& onComplete) {
  // Calling an empty std::function throws, so an absent completion is filtered out before the
  // guard.
  if (onComplete) platform::Guarded("root completion", onComplete);
}

}  // namespace utilities
