#pragma once
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RefCodec.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEvents.h"

namespace player {

enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

// An on-screen stick on a canvas rectangle. A drag moves the handle inside the background and
// sets the input, in units of the background's half size; releasing recentres it. The first
// press after every level load closes the popup open on the game screen, which starts play.
class Joystick : public platform::Behaviour,
                 public platform::IPointerDownHandler,
                 public platform::IDragHandler,
                 public platform::IPointerUpHandler {
  PT_REFLECT(player, Joystick)

 public:
  platform::Ref<platform::RectTransform> background;
  platform::Ref<platform::RectTransform> handle;
  platform::Ref<platform::RectTransform> baseRect;
  platform::Ref<platform::Canvas> canvas;
  platform::Ref<platform::Camera> cam;

  float HandleRange() const { return handleRange; }
  void SetHandleRange(float value) { handleRange = std::abs(value); }
  float DeadZone() const { return deadZone; }
  void SetDeadZone(float value) { deadZone = std::abs(value); }
  player::AxisOptions AxisOptions() const { return axisOptions; }
  void SetAxisOptions(player::AxisOptions value) { axisOptions = value; }
  bool SnapX() const { return snapX; }
  void SetSnapX(bool value) { snapX = value; }
  bool SnapY() const { return snapY; }
  void SetSnapY(bool value) { snapY = value; }
  bool InverseX() const { return _inverseX; }
  void SetInverseX(bool value) { _inverseX = value; }
  bool InverseY() const { return _inverseY; }
  void SetInverseY(bool value) { _inverseY = value; }

  float Horizontal() const;
  float Vertical() const;
  platform::Vec2 Direction() const { return {Horizontal(), Vertical()}; }
  // The raw input, before snapping and inversion.
  platform::Vec2 Input() const { return _input; }

  void OnPointerDown(platform::PointerEventData& eventData) override;
  void OnDrag(platform::PointerEventData& eventData) override;
  void OnPointerUp(platform::PointerEventData& eventData) override;

  void Start() override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override;

 protected:
  float handleRange = 1.f;
  float deadZone = 0.f;
  player::AxisOptions axisOptions = player::AxisOptions::Both;
  bool snapX = false;
  bool snapY = false;

 private:
  // Stores the input, replacing offsets beyond 100 radii by zero.
  void SetInput(platform::Vec2 value);
  void HandleInput(float magnitude, platform::Vec2 normalised);
  float SnapFloat(float value, player::AxisOptions snapAxis) const;
  void OnLevelLoaded() { _isFirstOpen = false; }

  bool _inverseX = false;
  bool _inverseY = false;
  platform::Vec2 _input{0.f};
  bool _isFirstOpen = false;
  bool _subscribed = false;
};

// A joystick whose base stays where the layout placed it.
class FixedJoystick : public Joystick {
  PT_REFLECT(player, FixedJoystick)
};

}  // namespace player
