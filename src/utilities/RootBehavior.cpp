#include "utilities/RootBehavior.h"

#include "platform/data/TypeRegistry.h"

namespace utilities {

void RootBehavior::OnEnable() {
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

PT_REGISTER_TYPE(RootBehavior)
    .Method("Enable", &RootBehavior::Enable)
    .Method("Disable", &RootBehavior::Disable)
    .Method("ForceEnable", &RootBehavior::ForceEnable)
    .Method("DisableInstantly", &RootBehavior::DisableInstantly);

}  // namespace utilities
