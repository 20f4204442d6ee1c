#pragma once
#include "spawning/SpawnMode.h"

namespace spawning {

// Begin makes as many attempts as the container has templates, each with a template drawn at
// random (so one template may be used several times and another not at all).
class PrewarmSpawn : public SpawnMode {
  PT_REFLECT(spawning, PrewarmSpawn)

 public:
  void Begin() override;
  // Nothing to stop.
  void Complete() override {}
};

}  // namespace spawning
