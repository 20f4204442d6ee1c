#pragma once
#include <vector>

#include "platform/scene/RefCodec.h"
#include "spawning/SpawnParameterProvider.h"

namespace spawning {

// Cycles through the points: 0, 1, ..., n - 1, 0, 1, ...; world position and rotation, no
// parent. The place in the cycle lasts as long as the provider (a copied provider starts over).
class SerialSpawnPointProvider : public SpawnParameterProvider {
  PT_REFLECT(spawning, SerialSpawnPointProvider)

 public:
  SpawnParameters GetParameters() override;

  std::vector<platform::Ref<platform::Transform>>& points() { return _points; }
  void Fields(platform::FieldVisitor& v) override { v.Field("_points", _points); }

 private:
  std::vector<platform::Ref<platform::Transform>> _points;
  int _lastIndex = -1;
};

// The same cycle over the children of Preset, in child order.
class PresetSpawnPointProvider : public SpawnParameterProvider {
  PT_REFLECT(spawning, PresetSpawnPointProvider)

 public:
  platform::Ref<platform::Transform> Preset;

  SpawnParameters GetParameters() override;
  void Fields(platform::FieldVisitor& v) override { v.Field("Preset", Preset); }

 private:
  int _lastIndex = -1;
};

}  // namespace spawning
