#pragma once
#include <cstdint>
#include <string>

#include "platform/scene/CallbackList.h"
#include "platform/scene/RefCodec.h"
#include "platform/ui/Text.h"
#include "utilities/views/ViewBase.h"

namespace utilities {

struct RangeViewEvents {
  // Raised with the current value after every SetValues.
  platform::CallbackList<std::int64_t> _onValueChanged;
  // Raised after it when the current value has reached the limit.
  platform::CallbackList<> _onLimitReached;

  void Fields(platform::FieldVisitor& v) {
    v.Field("_onValueChanged", _onValueChanged);
    v.Field("_onLimitReached", _onLimitReached);
  }
};

// A view of a current value against a limit ("3/5").
class RangeView : public ViewBase {
  PT_REFLECT(utilities, RangeView)

 public:
  // Shows both, raises the value-changed list, and the limit list when current >= limit.
  void SetValues(std::int64_t current, std::int64_t limit);
  RangeViewEvents& events() { return _events; }

  void Fields(platform::FieldVisitor& v) override;

 protected:
  virtual void ShowValues(std::int64_t current, std::int64_t limit) = 0;

 private:
  RangeViewEvents _events;
};

// Shows "current{separator}limit" in a text; does nothing to the text when it is missing.
class RangeTextView : public RangeView {
  PT_REFLECT(utilities, RangeTextView)

 public:
  void SetTextComponent(platform::Text* text) { _textComponent = platform::Ref<platform::Text>(text); }
  void Fields(platform::FieldVisitor& v) override;

 protected:
  void ShowValues(std::int64_t current, std::int64_t limit) override;

 private:
  platform::Ref<platform::Text> _textComponent;
  std::string _separator = "/";
};

}  // namespace utilities
