/*
 * Fills the title and the body separately, so a template that lacks one of the two texts still
 * shows the other.
 */
#include "ui/GenericPopup.h"

#include "platform/data/TypeRegistry.h"
#include "platform/scene/RefCodec.h"

namespace ui {

void GenericPopup::Fields(platform::FieldVisitor& v) {
  Popup::Fields(v);
  v.Field("_title", _title);
  v.Field("_body", _body);
}

void GenericPopup::SetTexts(std::string_view title, std::string_view body) {
  if (platform::Text* t = _title.Get()) t->SetText(title);
  if (platform::Text* b = _body.Get()) b->SetText(body);
}

}  // namespace ui
