#pragma once
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/CallbackList.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RefCodec.h"
#include "player/input/Joystick.h"

namespace player {

// Publishes the joystick's direction every frame through Move: x is world x, y is world z.
// The character can be steered whenever the joystick is dragged, except while the game is
// paused: then the direction published is zero.
class GameInputs : public platform::Behaviour {
  PT_REFLECT(player, GameInputs)

 public:
  // Subscribe and unsubscribe with AddListener / RemoveListener (by callback identity).
  static inline platform::CallbackList<platform::Vec2> Move;

  platform::Ref<player::Joystick> Joystick;

  // Stops publishing and, when anyone listens, sends one zero direction so the character stops.
  void Disable();
  void Enable();

  void Update() override;
  void Fields(platform::FieldVisitor& v) override { v.Field("Joystick", Joystick); }

  static void ResetStatics() { Move.RemoveAllListeners(); }

 private:
  static bool HasSubscribers() { return Move.ListenerCount() > 0 || Move.GetPersistentEventCount() > 0; }
};

}  // namespace player
