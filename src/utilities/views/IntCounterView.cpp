/*
 * Builds the counter text from prefix, decimal digits and postfix; the direct kind writes it to a
 * text.
 */
#include "utilities/views/IntCounterView.h"

#include "platform/data/TypeRegistry.h"
#include "platform/text/Numbers.h"

namespace utilities {

std::string IntCounterView::PrepareValue(std::int64_t value) const {
  return Prefix + platform::FormatInt(value) + Postfix;
}

void IntCounterView::Fields(platform::FieldVisitor& v) {
  v.Field("Prefix", Prefix);
  v.Field("Postfix", Postfix);
}

void DirectIntCounterView::SetValue(std::int64_t value) {
  // Without a target the value is dropped, not kept for a later SetTarget.
  if (_target) _target->SetText(PrepareValue(value));
}

void DirectIntCounterView::Fields(platform::FieldVisitor& v) {
  IntCounterView::Fields(v);
  v.Field("_target", _target);
}

}  // namespace utilities
