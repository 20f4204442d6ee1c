#pragma once
#include <string_view>

#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"
#include "ui/Popup.h"

namespace ui {

// A popup with no logic of its own: a title, a body text and buttons bound in data to Close.
// Used for simple messages and as the stand-in of windows whose logic comes later.
class GenericPopup : public Popup {
  PT_REFLECT(ui, GenericPopup)

 public:
  void SetTexts(std::string_view title, std::string_view body);

  int awakeCount() const { return _awakeCount; }
  int startCount() const { return _startCount; }

  void Fields(platform::FieldVisitor& v) override;

 protected:
  void OnAwake() override { ++_awakeCount; }
  void OnStart() override { ++_startCount; }

 private:
  platform::Ref<platform::Text> _title;
  platform::Ref<platform::Text> _body;
  int _awakeCount = 0;
  int _startCount = 0;
};

}  // namespace ui
