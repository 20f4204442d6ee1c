#pragma once
#include <vector>

#include "platform/scene/CallbackList.h"
#include "platform/scene/RefCodec.h"
#include "spawning/SpawnContainer.h"
#include "spawning/SpawnParameters.h"
#include "utilities/Event.h"

namespace spawning {

// Makes a copy of a template at a place and under a parent, records it in its container and
// announces it on Callbacks.Spawned.
class Spawner : public platform::Behaviour {
  PT_REFLECT(spawning, Spawner)

 public:
  struct SpawnCallbacks {
    // Designers' list; raised by OnSpawned, not by Spawn.
    platform::CallbackList<platform::GameObject*> _onSpawned;
    // Code-side handlers of every new copy.
    utilities::Event<platform::GameObject*> Spawned;

    void OnSpawned(platform::GameObject* obj) {
      Spawned.Invoke(obj);
      _onSpawned.Invoke(obj);
    }
    void Fields(platform::FieldVisitor& v) { v.Field("_onSpawned", _onSpawned); }
  };

  // Unset, the spawner's own transform (set when it wakes).
  platform::Ref<platform::Transform> Parent;

  // Unset, the container on the spawner's object.
  SpawnContainer* Container();
  void SetContainer(SpawnContainer* container) { _container = platform::Ref<SpawnContainer>(container); }
  SpawnCallbacks& Callbacks() { return _callbacks; }

  // A copy at parameters.Position / Rotation (world), under parameters.Parent or else Parent;
  // appended to the container's instances; then Spawned. Null when the template is missing.
  platform::GameObject* Spawn(const platform::GameObject* prefab, const SpawnParameters& parameters);
  platform::GameObject* Spawn(const platform::GameObject* prefab, platform::Vec3 position, platform::Quat rotation);
  // Drops the entries of copies already destroyed, destroys the others, empties the list.
  virtual void Clear();

  void Awake() override;
  // Reserves _prewarm copies of each of the container's templates in the object pool (spawners
  // of one template add up), given back when the spawner goes.
  void Start() override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Ref<SpawnContainer> _container;
  // Copies of each template kept ready before the first spawn (data sets it where spawns come in bursts).
  int _prewarm = 0;
  SpawnCallbacks _callbacks;
  std::vector<const platform::GameObject*> _reserved;
};

}  // namespace spawning
