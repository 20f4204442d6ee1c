/*
 * Forwards Enable and Disable to the optional Root, and lists Root as the base view's field.
 */
#include "utilities/views/ViewBase.h"

#include "platform/data/TypeRegistry.h"

namespace utilities {

void ViewBase::Enable() {
  if (Root) Root->Enable();
}

void ViewBase::Disable() {
  if (Root) Root->Disable();
}

void ViewBase::Fields(platform::FieldVisitor& v) { v.Field("Root", Root); }

}  // namespace utilities
