/*
 * Turns presses and drags into a clamped value and mirrors that value in the anchors of the fill
 * and the handle. A pointer position becomes a fraction along the click rectangle, then a value,
 * and ends in Set, which stores it, moves the visuals and notifies. The range setters store their
 * limit first and then pass the current value through Set again.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/scene/RefCodec.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// Visits the members themselves, not the setters, so nothing is clamped or notified here; OnEnable
// clamps the value later.
void Slider::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v.Field("fillRect", fillRect);
  v.Field("handleRect", handleRect);
  v.Field("direction", _direction);
  v.Field("minValue", _minValue);
  v.Field("maxValue", _maxValue);
  v.Field("wholeNumbers", _wholeNumbers);
  v.Field("value", _value);
  v.Field("onValueChanged", onValueChanged);
}

int Slider::axis() const {
  return (_direction == Direction::LeftToRight || _direction == Direction::RightToLeft) ? 0 : 1;
}

bool Slider::reversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }

// Takes the limits in either order: with min 10 and max 0, an input of 12 gives 10.
float Slider::ClampValue(float v) const {
  float out = Clamp(v, std::min(_minValue, _maxValue), std::max(_minValue, _maxValue));
  if (_wholeNumbers) out = std::round(out);
  return out;
}

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool sendCallback) {
  const float next = ClampValue(v);
  // An unchanged value ends here without a callback. The range setters therefore call
  // UpdateVisuals themselves: at value 5, raising max from 10 to 20 keeps the value but moves its
  // fraction from 0.5 to 0.25.
  if (next == _value) return;
  _value = next;
  UpdateVisuals();
  if (sendCallback) onValueChanged.Invoke(_value);
}

float Slider::normalizedValue() const {
  if (Approximately(_minValue, _maxValue)) return 0.f;
  return InverseLerp(_minValue, _maxValue, _value);
}

void Slider::SetNormalizedValue(float t) { SetValue(LerpUnclamped(_minValue, _maxValue, Clamp01(t))); }

void Slider::SetMinValue(float v) {
  _minValue = v;
  Set(_value, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  _maxValue = v;
  Set(_value, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
  _wholeNumbers = v;
  Set(_value, true);
  UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
  _direction = d;
  UpdateVisuals();
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Assigned directly, so bringing a loaded value into range doesn't notify listeners.
  _value = ClampValue(_value);
  UpdateVisuals();
}

void Slider::Start() {
  Selectable::Start();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const int i = axis();
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    Vec2 lo(0.f), hi(1.f);
    auto* image = fill->gameObject()->GetComponent<Image>();
    // At t = 0.25 the fill's anchors span 0 to 0.25 along the axis, or 0.75 to 1 when reversed.
    if (image && image->type == Image::Type::Filled)
      image->SetFillAmount(t);  // a filled image cuts itself; its rectangle spans the area
    else if (reversed())
      lo[i] = 1.f - t;
    else
      hi[i] = t;
    if (fill->anchorMin() != lo || fill->anchorMax() != hi) fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vec2 lo(0.f), hi(1.f);
    // Both anchors meet at one point along the axis, while the other axis keeps its full 0 to 1
    // span.
    lo[i] = hi[i] = reversed() ? 1.f - t : t;
    if (handle->anchorMin() != lo || handle->anchorMax() != hi) handle->SetAnchors(lo, hi);
  }
}

RectTransform* Slider::ClickRect() const {
  for (RectTransform* part : {handleRect.Get(), fillRect.Get()}) {
    if (!part) continue;
    if (auto* container = dynamic_cast<RectTransform*>(part->parent())) return container;
  }
  return rectTransform();
}

float Slider::FractionAlong(RectTransform* rt, Vec2 screenPoint) const {
  // Corners: bottom-left, top-left, top-right, bottom-right (screen pixels under a screen canvas).
  const auto c = rt->GetWorldCorners();
  const Vec2 origin(c[0]);
  const Vec2 edge = axis() == 0 ? Vec2(c[3]) - origin : Vec2(c[1]) - origin;
  const float length2 = glm::dot(edge, edge);
  if (length2 <= 0.f) return 0.f;
  // Projects the point onto the edge, so a rotated rectangle works too: 50 pixels along a
  // 200-pixel edge gives 0.25.
  return glm::dot(screenPoint - origin, edge) / length2;
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
  return isActiveAndEnabled() && IsInteractable() && eventData.button == InputButton::Left;
}

void Slider::UpdateDrag(Vec2 screenPoint) {
  RectTransform* area = ClickRect();
  if (!area) return;
  const float t = Clamp01(FractionAlong(area, screenPoint) - _grabOffset);
  SetNormalizedValue(reversed() ? 1.f - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  if (!MayDrag(eventData)) return;
  Selectable::OnPointerDown(eventData);
  // Cleared first, since the offset of an earlier grab would shift a press beside the handle.
  _grabOffset = 0.f;
  RectTransform* handle = handleRect.Get();
  RectTransform* area = ClickRect();
  if (handle && area && handle->ContainsScreenPoint(eventData.position)) {
    // Grabbing the handle moves it from where it was taken, without a jump.
    const auto c = handle->GetWorldCorners();
    const Vec2 centre = (Vec2(c[0]) + Vec2(c[2])) * 0.5f;
    // Pressing at 0.55 on a handle centred at 0.5 stores 0.05; dragging to 0.75 then yields 0.7.
    // The press itself leaves the value alone.
    _grabOffset = FractionAlong(area, eventData.position) - FractionAlong(area, centre);
  } else {
    UpdateDrag(eventData.position);
  }
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& eventData) {
  // Checked on each drag event, so a slider disabled halfway stops following the pointer.
  if (!MayDrag(eventData)) return;
  UpdateDrag(eventData.position);
}

}  // namespace platform
