/*
 * Turns pointer drags over a background rectangle into an input vector no longer than 1. OnDrag
 * measures the pointer from the background's centre in radii, clears an axis that is switched off,
 * lets HandleInput apply the dead zone and the length limit, and then places the handle. The
 * result stays in _input until the next drag or release, and Horizontal and Vertical read it with
 * snapping or inversion applied. Start finds the canvas and sets the pivots that OnDrag relies on.
 */
#include "player/input/Joystick.h"

#include <algorithm>
#include <cmath>

#include "foundation/levels/LevelManager.h"
#include "platform/core/Action.h"
#include "platform/core/Guard.h"
#include "platform/log/Log.h"
#include "ui/GameScreen.h"

namespace player {

using platform::Vec2;

namespace {
// Offsets further than this many radii are treated as bogus input.
constexpr float kMaxInputMagnitude = 100.f;
constexpr float kRadToDeg = 57.29578f;
}  // namespace

void Joystick::Fields(platform::FieldVisitor& v) {
  v.Field("handleRange", handleRange);
  v.Field("deadZone", deadZone);
  v.Field("axisOptions", axisOptions);
  v.Field("snapX", snapX);
  v.Field("snapY", snapY);
  v.Field("InverseX", _inverseX);
  v.Field("InverseY", _inverseY);
  v.Field("background", background);
  v.Field("handle", handle);
  v.Field("baseRect", baseRect);
  v.Field("canvas", canvas);
  v.Field("cam", cam);
  v.Field("_input", _input);
  v.Field("_isFirstOpen", _isFirstOpen);
}

void Joystick::Start() {
  SetHandleRange(handleRange);
  SetDeadZone(deadZone);
  baseRect = platform::Ref<platform::RectTransform>(dynamic_cast<platform::RectTransform*>(transform()));
  canvas = platform::Ref<platform::Canvas>(GetComponentInParent<platform::Canvas>());
  if (!canvas) platform::Log::Error("The Joystick is not placed inside a canvas");

  if (background) background->SetPivot(Vec2(0.5f));
  if (handle) {
    // With anchors and pivot in the middle, an anchored position of zero is the centre of the
    // handle's parent.
    handle->SetAnchors(Vec2(0.5f), Vec2(0.5f));
    handle->SetPivot(Vec2(0.5f));
    handle->SetAnchoredPosition(Vec2(0.f));
  }
  // The flag keeps a repeated Start from adding the listener twice and tells OnDestroy whether
  // there is one to remove.
  if (!_subscribed) {
    foundation::LevelManager::LevelLoaded().AddListener(platform::Action<>(this, &Joystick::OnLevelLoaded));
    _subscribed = true;
  }
}

void Joystick::OnDestroy() {
  if (_subscribed)
    foundation::LevelManager::LevelLoaded().RemoveListener(platform::Action<>(this, &Joystick::OnLevelLoaded));
  _subscribed = false;
}

void Joystick::OnPointerDown(platform::PointerEventData&) {
  // Only a press that finds the flag clear closes the popup; the flag is then set even when there
  // is no screen.
  if (_isFirstOpen) return;
  if (ui::GameScreen* screen = ui::GameScreen::Instance())
    platform::Guarded("Joystick closing the current popup", [screen] { screen->CloseCurrentPopup(); });
  _isFirstOpen = true;
}

void Joystick::OnDrag(platform::PointerEventData& eventData) {
  // Without a canvas there is no scale to measure the drag by.
  if (!canvas || !background) return;
  // Screen-space canvases (overlay and camera alike lay out in screen pixels) use pixels as
  // world units, so the plain projection is the world position itself; a camera projects only
  // for a canvas placed in the world.
  // The background's pivot is its centre (set at start).
  Vec2 centre = background->ScreenRect().center();
  if (cam && !canvas->isScreenSpace()) {
    const platform::Vec3 screen = cam->WorldToScreenPoint(background->position());
    centre = Vec2(screen.x, screen.y);
  }
  const Vec2 radius = background->rect().size() * 0.5f;
  // The pointer is in screen pixels and the rectangle in canvas units. A background 200 units wide
  // at scale 1.5 has a radius of 150 pixels, so a pointer 75 pixels right of the centre gives x =
  // 0.5.
  const Vec2 scaled = radius * canvas->scaleFactor();
  // A zero-size background has no radius: report no input rather than dividing by zero.
  if (!(std::abs(scaled.x) > 0.f) || !(std::abs(scaled.y) > 0.f)) {
    SetInput(Vec2(0.f));
  } else {
    SetInput((eventData.position - centre) / scaled);
  }

  // The unused axis is cleared before the length is taken, so it can neither lift the drag over
  // the dead zone nor shorten the other axis when the input is normalised.
  if (axisOptions == player::AxisOptions::Horizontal)
    SetInput(Vec2(_input.x, 0.f));
  else if (axisOptions == player::AxisOptions::Vertical)
    SetInput(Vec2(0.f, _input.y));

  const float magnitude = glm::length(_input);
  HandleInput(magnitude, magnitude > 0.f ? _input / magnitude : Vec2(0.f));
  // Uses the unscaled radius because anchored positions are in canvas units: radius 100, input 0.5
  // and handleRange 1 place the handle at 50.
  if (handle) handle->SetAnchoredPosition(Vec2(_input.x * radius.x * handleRange, _input.y * radius.y * handleRange));
}

void Joystick::OnPointerUp(platform::PointerEventData&) {
  _input = Vec2(0.f);
  if (handle) handle->SetAnchoredPosition(Vec2(0.f));
}

void Joystick::SetInput(Vec2 value) {
  // An infinite or NaN component makes the length non-finite, so one test covers both axes.
  const float magnitude = glm::length(value);
  _input = (std::isfinite(magnitude) && magnitude <= kMaxInputMagnitude) ? value : Vec2(0.f);
}

void Joystick::HandleInput(float magnitude, Vec2 normalised) {
  // Lengths between the dead zone and 1 are kept without rescaling: with a dead zone of 0.2, a
  // length of 0.2 becomes 0, 0.3 stays 0.3 and 3 becomes 1.
  if (magnitude > deadZone) {
    if (magnitude > 1.f) _input = normalised;
  } else {
    _input = Vec2(0.f);
  }
}

float Joystick::Horizontal() const {
  if (snapX) return SnapFloat(_input.x, player::AxisOptions::Horizontal);
  return _inverseX ? -_input.x : _input.x;
}

float Joystick::Vertical() const {
  if (snapY) return SnapFloat(_input.y, player::AxisOptions::Vertical);
  return _inverseY ? -_input.y : _input.y;
}

float Joystick::SnapFloat(float value, player::AxisOptions snapAxis) const {
  if (value == 0.f) return 0.f;
  const float sign = value > 0.f ? 1.f : -1.f;
  // With a single axis in use the angle does not matter, and any non-zero value becomes full
  // deflection.
  if (axisOptions != player::AxisOptions::Both) return sign;

  float angle = 0.f;
  const float length = glm::length(_input);
  if (length >= 1e-15f) {
    // The angle is measured from straight up, from 0 to 180 degrees on either side. Rounding could
    // push the cosine just past 1, where acos gives NaN, hence the clamp.
    const float cosine = std::clamp(glm::dot(_input, Vec2(0.f, 1.f)) / length, -1.f, 1.f);
    angle = std::acos(cosine) * kRadToDeg;
  }
  // An axis reads zero near the direction of the other one, which leaves eight directions: at 10
  // degrees only the vertical axis answers, at 45 both do, and at 90 only the horizontal one.
  if (snapAxis == player::AxisOptions::Horizontal) return (angle < 22.5f || angle > 157.5f) ? 0.f : sign;
  if (snapAxis == player::AxisOptions::Vertical) return (angle > 67.5f && angle < 112.5f) ? 0.f : sign;
  return value;
}

}  // namespace player
