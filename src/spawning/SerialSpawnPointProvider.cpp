/*
 * Hands out spawn points in turn, from a list or from the children of a preset object. Both
 * providers check for an empty source first, then step their own _lastIndex.
 */
#include "spawning/SerialSpawnPointProvider.h"

#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace spawning {

namespace {
// The next index of a cycle over `count` entries.
int Advance(int& lastIndex, int count) {
  // Starting from -1 with a count of 3, the results are 0, 1, 2, 0. If the source has shrunk below
  // the stored index, the cycle restarts at 0. The count must be at least 1.
  ++lastIndex;
  if (lastIndex > count - 1) lastIndex = 0;
  return lastIndex;
}
}  // namespace

SpawnParameters SerialSpawnPointProvider::GetParameters() {
  if (_points.empty()) {
    platform::Log::Error("SerialSpawnPointProvider: no spawn points are set");
    return SpawnParameters();
  }
  const int index = Advance(_lastIndex, static_cast<int>(_points.size()));
  // An entry that no longer resolves still uses its turn and yields the default place.
  return ParametersAt(_points[static_cast<std::size_t>(index)].Get(), false);
}

SpawnParameters PresetSpawnPointProvider::GetParameters() {
  platform::Transform* preset = Preset.Get();
  if (!preset || preset->childCount() == 0) {
    platform::Log::Error(
        "PresetSpawnPointProvider: the preset " +
        std::string(preset ? "'" + preset->gameObject()->name + "' has no child points" : "is not set"));
    return SpawnParameters();
  }
  // The child count is read anew per call, so added or removed children change the cycle.
  return ParametersAt(preset->GetChild(Advance(_lastIndex, preset->childCount())), false);
}

}  // namespace spawning
