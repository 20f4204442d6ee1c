#pragma once
#include "platform/scene/Behaviour.h"

namespace player {

// Marks the player's character; the rest of the game finds it through PlayerLogic::Instance().
class Player : public platform::Behaviour {
  PT_REFLECT(player, Player)

 public:
  void Fields(platform::FieldVisitor&) override {}
};

}  // namespace player
