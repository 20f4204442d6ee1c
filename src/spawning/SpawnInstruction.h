#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/data/FieldCodecs.h"
#include "platform/scene/Behaviour.h"

namespace platform {
class GameObject;
}

namespace spawning {

// One entry of a spawn wave: a template path and the wait before it appears.
struct SpawnInstruction {
  std::string Template;
  float DelayToSpawn = 1.f;

  SpawnInstruction() = default;
  SpawnInstruction(std::string prefab, float delay) : Template(std::move(prefab)), DelayToSpawn(delay) {}

  void Fields(platform::FieldVisitor& v) {
    v.Field("Template", Template);
    v.Field("DelayToSpawn", DelayToSpawn);
  }
};

struct Wave {
  std::vector<SpawnInstruction> Instructions;
  void Fields(platform::FieldVisitor& v) { v.Field("Instructions", Instructions); }
};

// Marks the object that tracks a wave's progress.
class WaveProgress : public platform::Behaviour {
  PT_REFLECT(spawning, WaveProgress)
};

// Something told about every spawned copy.
class IOnSpawnedWatcher {
 public:
  virtual ~IOnSpawnedWatcher() = default;
  virtual void OnSpawned(platform::GameObject* spawned) = 0;
};

}  // namespace spawning
