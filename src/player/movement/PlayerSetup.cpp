/*
 * Records the starting position and distributes the shared movement parameters, both in Awake.
 * ResetPosition relies on that record; until Awake has run it holds the origin.
 */
#include "player/movement/PlayerSetup.h"

#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"

namespace player {

void PlayerSetup::Awake() {
  _initialPosition = transform()->position();
  PlayerConfig* config = PlayerConfig::Get();
  _config = platform::Ref<PlayerConfig>(config);
  if (MovementTypes.empty()) {
    for (EntityMovement* m : gameObject()->GetComponentsInChildren<EntityMovement>(true)) MovementTypes.emplace_back(m);
  }
  // Unset entries in the list are skipped.
  for (auto& movement : MovementTypes)
    if (movement) movement->SetParameters(&config->Motion, config);
}

void PlayerSetup::ResetPosition() { transform()->SetPosition(_initialPosition); }

}  // namespace player
