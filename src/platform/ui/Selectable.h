#pragma once
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIEvents.h"

namespace platform {

class FieldVisitor;
class RectTransform;

// Colours of a selectable's tint transition. Each state's colour (times colorMultiplier) is
// multiplied into the target graphic's own colour, so white leaves the graphic as it is.
struct ColorBlock {
  Color normalColor = Color::White;
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1.f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.f;
  float fadeDuration = 0.1f;  // seconds of unscaled time; 0 switches at once

  void Fields(FieldVisitor& v);
};

// Base of the interactive widgets (Button, Toggle, Slider): an interactable flag, a pointer-press
// state and a colour tint of the target graphic per state (normal, pressed, disabled). It counts
// as interactable only while its own flag is set and no enabled CanvasGroup above it forbids
// interaction; changes of either are picked up every frame and faded in.
//
// The graphic's colour when the selectable first tints it is the base the state colours multiply;
// a colour set on the graphic from elsewhere afterwards becomes the new base.
class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
  PT_REFLECT(platform, Selectable)

 public:
  enum class Transition { None = 0, ColorTint = 1 };
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  // Tinted by the transition; when left empty, the Graphic on the same object.
  Ref<Graphic> targetGraphic;

  void SetInteractable(bool value);
  // The flag and every canvas group above allow interaction.
  bool IsInteractable() const;
  // The state the transition currently shows.
  SelectionState currentSelectionState() const { return _state; }
  bool isPointerDown() const { return _pointerDown; }
  RectTransform* rectTransform() const;

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

 protected:
  // Moves to the state the flags give now; instant skips the fade.
  void EvaluateAndTransition(bool instant);
  virtual void DoStateTransition(SelectionState state, bool instant);

 private:
  SelectionState ComputeState() const;
  Color StateColor(SelectionState state) const;
  void TintTo(Color tint, bool instant);

  SelectionState _state = SelectionState::Normal;
  bool _stateShown = false;  // _state has been applied to the graphic
  bool _pointerDown = false;
  Ref<Graphic> _tinted;  // the graphic _baseColor belongs to
  Color _baseColor = Color::White;
  Color _written = Color::White;  // what the transition last wrote into it
  Tween _fade;
};

}  // namespace platform
