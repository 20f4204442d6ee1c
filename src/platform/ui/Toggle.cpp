/*
 * Keeps an on/off state in step with its graphic and an optional group. Clicks and setters end in
 * Set, which lets an active group refuse switching off or hear of switching on before the graphic
 * and the listeners are updated. The toggle is registered while enabled and leaves its group on
 * disable.
 */
#include "platform/ui/Toggle.h"

#include "platform/scene/RefCodec.h"
#include "platform/ui/ToggleGroup.h"

namespace platform {

void Toggle::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v.Field("isOn", _isOn);
  v.Field("graphic", graphic);
  v.Field("group", _group);
  v.Field("onValueChanged", onValueChanged);
}

void Toggle::SetIsOn(bool value) { Set(value, true); }

void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool sendCallback) {
  if (_isOn == value) return;
  _isOn = value;
  ToggleGroup* g = _group.Get();
  if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    // _isOn is already false here, so the group is asked about the state after the change. A
    // refusal restores it without a callback.
    if (!_isOn && !g->AnyTogglesOn() && !g->allowSwitchOff) {
      _isOn = true;  // the group needs one on: this one stays
      return;
    }
    if (_isOn) g->NotifyToggleOn(this, sendCallback);
  }
  ShowGraphic();
  if (sendCallback) onValueChanged.Invoke(_isOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
  // Leaves the old group before the new one is stored, as the old pointer is lost afterwards.
  if (ToggleGroup* old = _group.Get(); old && old != group) old->UnregisterToggle(this);
  _group = group;
  if (group && isActiveAndEnabled()) {
    group->RegisterToggle(this);
    if (_isOn) group->NotifyToggleOn(this, false);
  }
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(_isOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = _group.Get()) {
    g->RegisterToggle(this);
    if (_isOn) g->NotifyToggleOn(this, false);
  }
  ShowGraphic();
}

void Toggle::Start() {
  Selectable::Start();
  ShowGraphic();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = _group.Get()) g->UnregisterToggle(this);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!_isOn);
}

}  // namespace platform
