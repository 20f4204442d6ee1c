#pragma once
#include "platform/scene/RefCodec.h"
#include "spawning/SpawnParameterProvider.h"

namespace spawning {

// Always the same point: its world position and rotation, no parent.
class SingleSpawnPointProvider : public SpawnParameterProvider {
  PT_REFLECT(spawning, SingleSpawnPointProvider)

 public:
  SpawnParameters GetParameters() override { return ParametersAt(_spawnPoint.Get(), false); }

  void SetSpawnPoint(platform::Transform* point) { _spawnPoint = platform::Ref<platform::Transform>(point); }
  void Fields(platform::FieldVisitor& v) override { v.Field("_spawnPoint", _spawnPoint); }

 private:
  platform::Ref<platform::Transform> _spawnPoint;
};

}  // namespace spawning
