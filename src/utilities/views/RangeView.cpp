/*
 * Shows a current value against a limit and reports it: the subclass draws first, then the
 * listeners run, so they find the view already updated.
 */
#include "utilities/views/RangeView.h"

#include "platform/data/TypeRegistry.h"
#include "platform/text/Numbers.h"

namespace utilities {

void RangeView::SetValues(std::int64_t current, std::int64_t limit) {
  ShowValues(current, limit);
  _events._onValueChanged.Invoke(current);
  // Raised on every call at or past the limit, not just the first: setting 5 of 5 twice raises it
  // twice.
  if (current >= limit) _events._onLimitReached.Invoke();
}

void RangeView::Fields(platform::FieldVisitor& v) {
  ViewBase::Fields(v);
  v.Field("_events", _events);
}

void RangeTextView::ShowValues(std::int64_t current, std::int64_t limit) {
  if (!_textComponent) return;
  _textComponent->SetText(platform::FormatInt(current) + _separator + platform::FormatInt(limit));
}

void RangeTextView::Fields(platform::FieldVisitor& v) {
  RangeView::Fields(v);
  v.Field("_textComponent", _textComponent);
  v.Field("_separator", _separator);
}

}  // namespace utilities
