#include "player/input/GameInputs.h"

namespace player {

void GameInputs::Update() {
  if (!HasSubscribers()) return;
  // A missing joystick reads as no input rather than a stale direction.
  Move.Invoke(Joystick ? Joystick->Direction() : platform::Vec2(0.f));
}

void GameInputs::Disable() {
  SetEnabled(false);
  if (HasSubscribers()) Move.Invoke(platform::Vec2(0.f));
}

void GameInputs::Enable() { SetEnabled(true); }

}  // namespace player
