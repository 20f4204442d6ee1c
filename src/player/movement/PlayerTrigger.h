#pragma once
#include <string_view>

#include "platform/scene/Behaviour.h"
#include "platform/scene/CallbackList.h"

namespace platform {
class Collider;
}

namespace player {

// A trigger volume that tells data when the character (an object tagged "Player", or a collider
// on its body) walks in and out. With several of the character's colliders inside it counts as
// one visit: entered on the first, exited on the last.
class PlayerTrigger : public platform::Behaviour {
  PT_REFLECT(player, PlayerTrigger)

 public:
  static constexpr std::string_view kPlayerTag = "Player";

  platform::CallbackList<> onPlayerEntered;
  platform::CallbackList<> onPlayerExited;

  bool IsPlayerInside() const { return _inside > 0; }
  static bool IsPlayer(const platform::Collider* other);

  void OnTriggerEnter(platform::Collider* other) override;
  void OnTriggerExit(platform::Collider* other) override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  int _inside = 0;
};

}  // namespace player
