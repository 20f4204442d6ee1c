#pragma once
#include "platform/scene/RefCodec.h"
#include "platform/ui/Slider.h"
#include "utilities/views/FloatView.h"

namespace utilities {

// Shows the value as a slider's value (the slider clamps it to its own range).
class SliderView : public DirectionalFloatView {
  PT_REFLECT(utilities, SliderView)

 public:
  void SetSlider(platform::Slider* slider) { _slider = platform::Ref<platform::Slider>(slider); }
  void Fields(platform::FieldVisitor& v) override;

 protected:
  void InternalSetValue(float value) override;

 private:
  platform::Ref<platform::Slider> _slider;
};

}  // namespace utilities
