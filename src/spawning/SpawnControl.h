#pragma once
#include "platform/data/Poly.h"
#include "platform/scene/RefCodec.h"
#include "spawning/SpawnMode.h"
#include "spawning/SpawnParameterProvider.h"
#include "spawning/Spawner.h"

namespace spawning {

// Decides whether a spawn may happen: the spawner's container must not be full and the
// parameter provider must supply a place. A full container fails quietly and leaves the mode
// running; a missing place completes the mode.
//
// On its first activation with _autoStart: without a mode, one spawn from the container;
// with one, the mode is bound to this control and begun.
class SpawnControl : public platform::Behaviour {
  PT_REFLECT(spawning, SpawnControl)

 public:
  platform::Poly<SpawnParameterProvider> ParameterProvider;

  // Unset, the first spawner on the control's object or below it.
  spawning::Spawner* Spawner();
  // Unset, the first spawn mode on the control's object or below it; may stay empty.
  SpawnMode* Mode();
  void SetSpawner(spawning::Spawner* spawner) { _spawner = platform::Ref<spawning::Spawner>(spawner); }
  void SetMode(SpawnMode* mode) { _mode = platform::Ref<SpawnMode>(mode); }
  bool autoStart() const { return _autoStart; }
  void SetAutoStart(bool value) { _autoStart = value; }

  // A copy of `prefab` at the provider's place. A missing template is logged and makes nothing.
  bool TrySpawn(const platform::GameObject* prefab, platform::GameObject*& result);
  // TrySpawn with a template drawn uniformly from the container's templates.
  bool TrySpawnFromContainer(platform::GameObject*& result);
  bool TrySpawnFromContainer();
  // Completes the mode, when there is one.
  void Complete();

  void Start() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  bool CanBeSpawned(SpawnParameters& parameters);

  bool _autoStart = false;
  platform::Ref<spawning::Spawner> _spawner;
  platform::Ref<SpawnMode> _mode;
  bool _modeLooked = false;
};

}  // namespace spawning
