/*
 * Declares a float view that writes a percentage into a text, relying on FloatView for processing
 * and change events and supplying its own display step.
 */
#pragma once
#include <string>

#include "platform/scene/RefCodec.h"
#include "platform/ui/Text.h"
#include "utilities/views/FloatView.h"

namespace utilities {

// Shows the value × 100 followed by the postfix: 0.25 → "25%".
class PercentageView : public FloatView {
  PT_REFLECT(utilities, PercentageView)

 public:
  void SetTextComponent(platform::Text* text) { _textComponent = platform::Ref<platform::Text>(text); }
  // Takes effect with the next value; a text already shown keeps its old postfix.
  void SetPostfix(std::string postfix) { _postfix = std::move(postfix); }
  void Fields(platform::FieldVisitor& v) override;

 protected:
  void InternalSetValue(float value) override;

 private:
  platform::Ref<platform::Text> _textComponent;
  std::string _postfix = "%";
};

}  // namespace utilities
