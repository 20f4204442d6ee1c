/*
 * Chooses between shared and own movement numbers on every call, so the raw shared pointer is used
 * only while its owner reference is live.
 */
#include "player/movement/EntityMovement.h"

namespace player {

MotionParameters& EntityMovement::Parameters() {
  if (_parameters && _parametersOwner) return *_parameters;
  return _ownParameters;
}

void EntityMovement::SetParameters(MotionParameters* parameters, platform::Object* owner) {
  _parameters = parameters;
  _parametersOwner = platform::Ref<platform::Object>(owner);
}

void EntityMovement::Init(AgentBase* agent) {
  _agent = platform::Ref<AgentBase>(agent);
  // Runs after the agent is stored, so overrides can already use Agent().
  OnInit();
}

}  // namespace player
