#pragma once
#include "platform/scene/CallbackList.h"
#include "platform/ui/Selectable.h"

namespace platform {

class RectTransform;

// A value between minValue and maxValue set by pressing or dragging along the slider. The fill
// rectangle's anchors span from the start edge to the value (a Filled Image there gets the value
// as its fill amount instead) and the handle's anchors sit at the value, so both follow it. Presses and drags are
// measured against the handle's parent rectangle (else the fill's parent, else the slider's own); pressing on the
// handle keeps the grab offset.
class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
  PT_REFLECT(platform, Slider)

 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  CallbackList<float> onValueChanged;

  float value() const { return _value; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // The value as a fraction of the range (0 when the range is empty).
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  float minValue() const { return _minValue; }
  float maxValue() const { return _maxValue; }
  bool wholeNumbers() const { return _wholeNumbers; }
  Direction direction() const { return _direction; }
  // These re-clamp the value (notifying when it changes) and refresh the visuals.
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool v);
  void SetDirection(Direction d);

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void Start() override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

 private:
  int axis() const;
  bool reversed() const;
  float ClampValue(float v) const;
  void Set(float v, bool sendCallback);
  void UpdateVisuals();
  RectTransform* ClickRect() const;
  // Fraction along the axis of `rt` where the screen point lies (not clamped).
  float FractionAlong(RectTransform* rt, Vec2 screenPoint) const;
  void UpdateDrag(Vec2 screenPoint);
  bool MayDrag(const PointerEventData& eventData) const;

  float _minValue = 0.f;
  float _maxValue = 1.f;
  bool _wholeNumbers = false;
  float _value = 0.f;
  Direction _direction = Direction::LeftToRight;
  float _grabOffset = 0.f;  // fraction of the click rectangle between the press and the handle centre
};

}  // namespace platform
