/*
 * Turns primary pointer presses and drags into start, pause/resume and rotation commands.
 * ReadTouch times each press against the previous one and records its position. The swipe reader
 * runs that step first, then compares the pointer with LastPosition on each held frame and moves
 * LastPosition along, so its distances are per frame, not per gesture.
 */
#include "player/input/TouchInputReader.h"

#include <cmath>

#include "foundation/config/ConfigHandler.h"
#include "foundation/config/GameConfig.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "player/input/InputProviderBase.h"

namespace player {

namespace {

platform::Vec2 PointerPosition() {
  const platform::Vec3 p = platform::Input::mousePosition();
  return {p.x, p.y};
}

// The shortest signed difference from `current` to `target`, in degrees within (-180, 180].
float DeltaAngle(float current, float target) {
  // From 350 to 10, fmod gives -340, and adding 360 gives 20. From 10 to 350 it gives 340, and
  // subtracting 360 gives -20.
  float delta = std::fmod(target - current, 360.f);
  if (delta < 0.f) delta += 360.f;
  if (delta > 180.f) delta -= 360.f;
  return delta;
}

foundation::ControlType CurrentControlType() {
  foundation::GameConfig* config = foundation::ConfigHandler::Game();
  // The fallback, Taps, matches neither swipe type, so no rotation is sent without a
  // configuration.
  return config ? config->Control.type : foundation::ControlType::Taps;
}

}  // namespace

void TouchInputReader::Fields(platform::FieldVisitor& v) {
  v.Field("_tapMaxDistance", _tapMaxDistance);
  v.Field("_doubleClickTime", _doubleClickTime);
  v.Field("LastPosition", LastPosition);
  v.Field("_lastClickTime", _lastClickTime);
}

bool TouchInputReader::IsDoubleClick() const {
  return _doubleClickTime >= platform::Time::unscaledTime() - _lastClickTime;
}

void TouchInputReader::SendStartOrPauseCommand() {
  ExecuteIfSet(IsGameStarted() ? _pauseResumeCommand : _startGameCommand);
}

void TouchInputReader::ReadTouch() {
  if (!IsGameStarted() || !platform::Input::GetMouseButtonDown(0)) return;
  LastPosition = PointerPosition();
  // The check must come before the time is overwritten, or every press would count as a double
  // click. Since each press restarts the interval, presses at 1.00, 1.15 and 1.30 s fire twice
  // with the default 0.2 s.
  if (IsDoubleClick()) ExecuteIfSet(_pauseResumeCommand);
  _lastClickTime = platform::Time::unscaledTime();
}

void TouchInputReader::Start() { _lastClickTime = platform::Time::unscaledTime(); }

void TouchInputReader::Update() { ReadTouch(); }

void SwipeInputReader::Fields(platform::FieldVisitor& v) {
  TouchInputReader::Fields(v);
  v.Field("_swipeMinDistance", _swipeMinDistance);
}

void SwipeInputReader::Update() {
  // Goes first so that, in a running game, a new press is measured from its own position and not
  // from where the last touch ended.
  ReadTouch();
  if (platform::Input::GetMouseButtonDown(0)) _restHandled = false;
  if (platform::Input::GetMouseButton(0)) {
    const platform::Vec2 pointer = PointerPosition();
    const float dx = pointer.x - LastPosition.x;
    const float dy = pointer.y - LastPosition.y;
    if (std::abs(dx) < _tapMaxDistance && std::abs(dy) < _tapMaxDistance) {
      if (!_restHandled) ExecuteIfSet(PauseResumeCommand());
      _restHandled = true;
    }
    const foundation::ControlType type = CurrentControlType();
    // Equal distances on both axes count as neither horizontal nor vertical.
    const bool horizontal = std::abs(dx) > std::abs(dy);
    const bool vertical = std::abs(dx) < std::abs(dy);
    if ((type == foundation::ControlType::LeftRigthSwipe && horizontal) ||
        (type == foundation::ControlType::UpDownSwipe && vertical)) {
      // The pixel difference is passed on as an angle, with the sign opposite to dx: moving from x
      // 200 to 180 gives 20, and from 180 to 200 gives -20.
      const float angle = DeltaAngle(pointer.x, LastPosition.x);
      if (dx < -_swipeMinDistance && RotateRightCommand)
        RotateRightCommand->Execute(angle);
      else if (dx > _swipeMinDistance && RotateLeftCommand)
        RotateLeftCommand->Execute(angle);
    }
    // Because of this, _swipeMinDistance has to be exceeded within one frame; a slow drag never
    // adds up to a swipe.
    LastPosition = pointer;
  }
  // Sent on every release, whether or not a rotation was sent before it.
  if (platform::Input::GetMouseButtonUp(0)) ExecuteIfSet(StopRotateCommand);
}

}  // namespace player
