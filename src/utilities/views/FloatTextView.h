#pragma once
#include "platform/scene/RefCodec.h"
#include "platform/ui/Text.h"
#include "utilities/views/FloatView.h"

namespace utilities {

// Shows the value as locale-free text ("0.5", "1"), up to 7 significant digits.
class FloatTextView : public FloatView {
  PT_REFLECT(utilities, FloatTextView)

 public:
  void SetTextComponent(platform::Text* text) { _textComponent = platform::Ref<platform::Text>(text); }
  void Fields(platform::FieldVisitor& v) override;

 protected:
  void InternalSetValue(float value) override;

 private:
  platform::Ref<platform::Text> _textComponent;
};

}  // namespace utilities
