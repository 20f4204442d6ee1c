#pragma once
#include "player/input/Joystick.h"

namespace player {

// A joystick whose base comes to the finger: a press anywhere on the joystick's own rectangle
// moves the background's centre to the press point, so the drag is measured from where the
// finger landed; releasing puts the base back at its rest position (where the layout placed
// it), which keeps showing where to touch. One finger steers at a time: others are ignored until
// it lifts.
class FloatingJoystick : public Joystick {
  PT_REFLECT(player, FloatingJoystick)

 public:
  void OnPointerDown(platform::PointerEventData& eventData) override;
  void OnDrag(platform::PointerEventData& eventData) override;
  void OnPointerUp(platform::PointerEventData& eventData) override;

  void Start() override;
  // Switched off while held, it hears no release: it lets go now.
  void OnDisable() override;

  // Where the background sits while no finger is down (its anchored position at start).
  platform::Vec2 RestPosition() const { return _restPosition; }

 private:
  static constexpr int kNoPointer = -1;

  void MoveBaseTo(platform::Vec2 screenPoint);
  void Release(platform::PointerEventData& eventData);

  platform::Vec2 _restPosition{0.f};
  int _pointerId = kNoPointer;
};

}  // namespace player
