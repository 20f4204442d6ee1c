#include "player/input/GameInputs.h"

#include "ui/GameLogic.h"

namespace player {

namespace {
bool IsGamePaused() {
  ui::GameLogic* logic = ui::GameLogic::Instance();
  return logic && logic->States && logic->States->IsPaused;
}
}  // namespace

void GameInputs::Update() {
  if (!HasSubscribers()) return;
  // A missing joystick reads as no input rather than a stale direction.
  const bool steering = Joystick && !IsGamePaused();
  Move.Invoke(steering ? Joystick->Direction() : platform::Vec2(0.f));
}

void GameInputs::Disable() {
  SetEnabled(false);
  if (HasSubscribers()) Move.Invoke(platform::Vec2(0.f));
}

void GameInputs::Enable() { SetEnabled(true); }

}  // namespace player
