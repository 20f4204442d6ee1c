#pragma once
#include "platform/scene/CallbackList.h"
#include "platform/ui/Selectable.h"

namespace platform {

class ToggleGroup;

// An on/off switch: a click flips it; `graphic` (a check mark) is enabled while it is on and
// disabled while it is off. In a ToggleGroup, switching it on switches the others off.
// onValueChanged runs with the new value whenever it changes, except through
// SetIsOnWithoutNotify (used when a screen shows a saved state).
class Toggle : public Selectable, public IPointerClickHandler {
  PT_REFLECT(platform, Toggle)

 public:
  Ref<Graphic> graphic;
  CallbackList<bool> onValueChanged;

  bool isOn() const { return _isOn; }
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);
  ToggleGroup* group() const { return _group.Get(); }
  // Joins (or, with null, leaves) a group; a toggle that is on switches the others off quietly.
  void SetGroup(ToggleGroup* group);

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnPointerClick(PointerEventData& eventData) override;

 private:
  void Set(bool value, bool sendCallback);
  void ShowGraphic();

  bool _isOn = true;
  Ref<ToggleGroup> _group;
};

}  // namespace platform
