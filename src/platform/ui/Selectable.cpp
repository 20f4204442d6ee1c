/*
 * Derives a selection state from the interactable flag, the canvas groups and the pointer, and
 * shows it as a tint on the target graphic. Events and the per-frame Update all go through
 * EvaluateAndTransition, which acts only when the state differs from the one shown. TintTo then
 * multiplies the state colour into a remembered base colour. _written holds the last colour put on
 * the graphic, which is how a colour set from elsewhere is told apart from the tint.
 */
#include "platform/ui/Selectable.h"

#include "platform/data/FieldCodecs.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefCodec.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void ColorBlock::Fields(FieldVisitor& v) {
  v.Field("normalColor", normalColor);
  v.Field("highlightedColor", highlightedColor);
  v.Field("pressedColor", pressedColor);
  v.Field("selectedColor", selectedColor);
  v.Field("disabledColor", disabledColor);
  v.Field("colorMultiplier", colorMultiplier);
  v.FieldNotNegative("fadeDuration", fadeDuration);
}

void Selectable::Fields(FieldVisitor& v) {
  v.Field("interactable", interactable);
  v.Field("transition", transition);
  v.Field("colors", colors);
  v.Field("targetGraphic", targetGraphic);
}

RectTransform* Selectable::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void Selectable::SetInteractable(bool value) {
  if (interactable == value) return;
  interactable = value;
  // An inactive object only stores the flag; OnEnable applies it later.
  if (isActiveAndEnabled()) EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  _pointerDown = false;
  EvaluateAndTransition(true);
}

void Selectable::Start() {
  // Objects built from code often get their graphic after this component.
  if (!targetGraphic) {
    targetGraphic = GetComponent<Graphic>();
    if (targetGraphic) EvaluateAndTransition(true);
  }
}

// Changes to a canvas group above, or direct writes to interactable, reach the widget through this
// polling.
void Selectable::Update() { EvaluateAndTransition(false); }

void Selectable::OnDisable() {
  _pointerDown = false;
  _state = SelectionState::Normal;
  DoStateTransition(SelectionState::Normal, true);
  // Cleared last so that the next OnEnable applies its state even if that is Normal again.
  _stateShown = false;
}

void Selectable::OnDestroy() { _fade.Kill(); }

void Selectable::OnPointerDown(PointerEventData& eventData) {
  // A press on a disabled widget is not remembered, so enabling it under a held pointer does not
  // show it as pressed.
  if (eventData.button != InputButton::Left || !IsInteractable()) return;
  _pointerDown = true;
  EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  // Interactability is not checked here: a widget disabled during a press must still forget the
  // press on release.
  if (eventData.button != InputButton::Left) return;
  _pointerDown = false;
  EvaluateAndTransition(false);
}

// Disabled outranks Pressed, so a held widget that is disabled shows as disabled, and as pressed
// again if enabled before the release.
Selectable::SelectionState Selectable::ComputeState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  return _pointerDown ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
  const SelectionState next = ComputeState();
  if (_stateShown && next == _state) return;
  _state = next;
  _stateShown = true;
  DoStateTransition(next, instant);
}

Color Selectable::StateColor(SelectionState state) const {
  switch (state) {
    case SelectionState::Highlighted:
      return colors.highlightedColor;
    case SelectionState::Pressed:
      return colors.pressedColor;
    case SelectionState::Selected:
      return colors.selectedColor;
    case SelectionState::Disabled:
      return colors.disabledColor;
    case SelectionState::Normal:
      break;
  }
  return colors.normalColor;
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (transition != Transition::ColorTint) return;
  TintTo(StateColor(state) * colors.colorMultiplier, instant);
}

// Works from the base colour so tints do not compound: a channel of 1 pressed at 0.78 shows 0.78,
// and the next press gives 0.78 again instead of about 0.61.
void Selectable::TintTo(Color tint, bool instant) {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  if (_tinted.Get() != g) {
    _tinted = g;
    _baseColor = g->color;
  } else if (g->color != _written) {
    _baseColor = g->color;  // set from elsewhere: that is the colour to tint now
  }
  _fade.Kill();
  const Color target = _baseColor * tint;
  // An object being destroyed gets its colour at once, as a fade would outlast it.
  if (instant || colors.fadeDuration <= 0.f || isDestroying()) {
    g->color = target;
    _written = target;
    return;
  }
  Ref<Graphic> graphic(g);
  Ref<Selectable> self(this);
  _fade = Tween::ToColor(
              g, [graphic] { return graphic ? graphic->color : Color::White; },
              [graphic, self](Color c) {
                if (graphic) graphic->color = c;
                // Recorded at every step, so a fade interrupted halfway is not mistaken for a
                // colour set from elsewhere and taken as the new base.
                if (self) self->_written = c;
              },
              target, colors.fadeDuration)
              .SetEase(Ease::Linear)
              .SetUpdate(UpdateMode::Normal, true);
}

}  // namespace platform
