#pragma once
#include "platform/rx/CompositeDisposable.h"
#include "spawning/SpawnMode.h"

namespace spawning {

// One spawn per Begin: at once without a delay, otherwise Delay seconds (game time) later.
// Complete cancels a spawn that is still waiting.
class SequentialSpawn : public SpawnMode {
  PT_REFLECT(spawning, SequentialSpawn)

 public:
  ~SequentialSpawn() override;

  float Delay = 0.f;

  void Begin() override;
  void Complete() override;
  void SpawnNext();

  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::CompositeDisposable _disposable;
};

}  // namespace spawning
