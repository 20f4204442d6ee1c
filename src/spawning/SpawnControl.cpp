/*
 * Turns a request for a spawn into a copy, or refuses it. Start either hands control to the mode,
 * which calls back into TrySpawnFromContainer, or makes a single attempt itself. An attempt picks
 * a template, checks the container, asks the provider for a place and passes both to the spawner.
 */
#include "spawning/SpawnControl.h"

#include "foundation/startup/Logging.h"
#include "platform/data/Resources.h"
#include "platform/data/TypeRegistry.h"
#include "platform/math/Random.h"

namespace spawning {

// Inside this class the plain name Spawner means this method, so the type is written
// spawning::Spawner. A search that finds nothing is repeated at the next call.
spawning::Spawner* SpawnControl::Spawner() {
  if (!_spawner) {
    if (auto* found = GetComponentInChildren<spawning::Spawner>(true))
      _spawner = platform::Ref<spawning::Spawner>(found);
  }
  return _spawner.Get();
}

SpawnMode* SpawnControl::Mode() {
  // Looked up once: a control without a mode keeps having none.
  if (!_mode && !_modeLooked) {
    // A mode that was found and later destroyed is not searched for again either; SetMode can
    // still bind another.
    _modeLooked = true;
    if (auto* found = GetComponentInChildren<SpawnMode>(true)) _mode = platform::Ref<SpawnMode>(found);
  }
  return _mode.Get();
}

void SpawnControl::Start() {
  if (!_autoStart) return;
  if (SpawnMode* mode = Mode()) {
    // Must come before Begin: the mode may sit on a child object, where its own lookup would not
    // find this control.
    mode->Init(this);
    mode->Begin();
  } else {
    TrySpawnFromContainer();
  }
}

bool SpawnControl::TrySpawn(const platform::GameObject* prefab, platform::GameObject*& result) {
  result = nullptr;
  if (!prefab) foundation::Logging::LogError("[SpawnControl] prefab is null!");
  spawning::Spawner* spawner = Spawner();
  if (!spawner) return false;
  // Checked before the provider is asked, so a full container uses up no place and does not
  // complete the mode. A spawner without a container has no limit.
  if (SpawnContainer* container = spawner->Container(); container && container->IsFull()) return false;
  SpawnParameters parameters;
  if (!CanBeSpawned(parameters)) return false;
  // Tested after the provider was asked, so an attempt without a template still takes a turn in a
  // point cycle and can still complete the mode.
  if (!prefab) return false;
  result = spawner->Spawn(prefab, parameters);
  return true;
}

bool SpawnControl::TrySpawnFromContainer(platform::GameObject*& result) {
  const platform::GameObject* prefab = nullptr;
  spawning::Spawner* spawner = Spawner();
  SpawnContainer* container = spawner ? spawner->Container() : nullptr;
  if (container && !container->Templates.empty()) {
    // The upper bound is exclusive: 3 templates give 0, 1 or 2. With no templates, prefab stays
    // null and TrySpawn logs it.
    const int index = platform::Random::Range(0, static_cast<int>(container->Templates.size()));
    prefab = platform::Resources::LoadTemplate(container->Templates[static_cast<std::size_t>(index)]);
  }
  return TrySpawn(prefab, result);
}

bool SpawnControl::TrySpawnFromContainer() {
  platform::GameObject* ignored = nullptr;
  return TrySpawnFromContainer(ignored);
}

void SpawnControl::Complete() {
  if (SpawnMode* mode = Mode()) mode->Complete();
}

bool SpawnControl::CanBeSpawned(SpawnParameters& parameters) {
  parameters = SpawnParameters();
  if (SpawnParameterProvider* provider = ParameterProvider.get(); provider && provider->TryGetParameters(parameters))
    return true;
  // Drops anything the provider wrote before refusing. Having no provider at all counts as a
  // refusal and completes the mode too.
  parameters = SpawnParameters();
  Complete();
  return false;
}

void SpawnControl::Fields(platform::FieldVisitor& v) {
  v.Field("_autoStart", _autoStart);
  v.Field("Spawner", _spawner);
  v.Field("_mode", _mode);
  v.Field("ParameterProvider", ParameterProvider);
}

}  // namespace spawning
