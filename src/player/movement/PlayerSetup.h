#pragma once
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RefCodec.h"
#include "player/movement/EntityMovement.h"
#include "player/movement/PlayerConfig.h"

namespace player {

// Hands the player configuration's one MotionParameters instance to every movement component
// of the character when it is created, and remembers where the character started.
// An empty MovementTypes list means every movement component on the object and below it.
class PlayerSetup : public platform::Behaviour {
  PT_REFLECT(player, PlayerSetup)

 public:
  std::vector<platform::Ref<EntityMovement>> MovementTypes;

  // Puts the character back where it was created.
  void ResetPosition();
  platform::Vec3 InitialPosition() const { return _initialPosition; }

  void Awake() override;
  void Fields(platform::FieldVisitor& v) override { v.Field("MovementTypes", MovementTypes); }

 private:
  platform::Vec3 _initialPosition{0.f};
  platform::Ref<PlayerConfig> _config;
};

}  // namespace player
