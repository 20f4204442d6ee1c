/*
 * Passes show and hide calls on to the held root and ignores them while none is set.
 */
#include "utilities/RootBehavior.h"

#include "platform/data/TypeRegistry.h"

namespace utilities {

void RootBehavior::OnEnable() {
  // Skips the IsActive check, which would suppress the effect on an already active root.
  if (_root) _root->EnableInternal(nullptr);
}

void RootBehavior::Enable() {
  if (_root) _root->Enable();
}

void RootBehavior::Disable() {
  if (_root) _root->Disable();
}

void RootBehavior::ForceEnable() {
  if (_root) _root->ForceEnable();
}

void RootBehavior::DisableInstantly() {
  if (_root) _root->DisableInstantly();
}

}  // namespace utilities
