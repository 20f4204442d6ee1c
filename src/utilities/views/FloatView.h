#pragma once
#include "platform/scene/CallbackList.h"
#include "utilities/views/FloatProcessor.h"
#include "utilities/views/ViewBase.h"

namespace utilities {

struct FloatViewEvents {
  // Raised with the shown (processed) value after every change.
  platform::CallbackList<float> _onValueChanged;

  void Fields(platform::FieldVisitor& v) { v.Field("_onValueChanged", _onValueChanged); }
};

// A view of one float. SetValue maps the value through the processor (default: clamp to
// [0, 1]), shows it and raises the value-changed list.
class FloatView : public ViewBase {
  PT_REFLECT(utilities, FloatView)

 public:
  FloatView();

  platform::Poly<FloatProcessor> Processor;
  FloatViewEvents Events;

  virtual void SetValue(float value);
  // Shows 0.
  virtual void Clear();

  void Fields(platform::FieldVisitor& v) override;

 protected:
  virtual void InternalSetValue(float value) = 0;
  virtual void OnValueChanged(float value);
  virtual float PrepareValue(float value);
  // The processor's output; the raw value when no processor is set.
  float Process(float value) const;
};

// A float view that can show its range the other way round: with _invertDirection the value v
// is first replaced by the processor's maximum minus v.
class DirectionalFloatView : public FloatView {
  PT_REFLECT(utilities, DirectionalFloatView)

 public:
  void ChangeDirection() { _invertDirection = !_invertDirection; }
  bool invertDirection() const { return _invertDirection; }
  void SetInvertDirection(bool value) { _invertDirection = value; }

  void Fields(platform::FieldVisitor& v) override;

 protected:
  float PrepareValue(float value) override;

 private:
  bool _invertDirection = false;
};

}  // namespace utilities
