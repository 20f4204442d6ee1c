#pragma once
#include "platform/scene/Ref.h"
#include "platform/scene/RefCodec.h"
#include "player/input/InputProviderBase.h"
#include "player/input/Joystick.h"

namespace player {

// While the pointer is held, Value is the joystick's direction, weighted per axis by
// _directions and scaled by the sensitivity.
class TorsionInputProvider : public InputProviderBase<platform::Vec2> {
  PT_REFLECT(player, TorsionInputProvider)

 public:
  void SetJoystick(Joystick* joystick) { _joystick = platform::Ref<Joystick>(joystick); }
  void UpdateValue() override;

  void Update() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Ref<Joystick> _joystick;
  platform::Vec2 _directions{1.f, 1.f};
};

}  // namespace player
