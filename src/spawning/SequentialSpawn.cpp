/*
 * Makes one spawn per Begin, directly or through a timer held in _disposable.
 */
#include "spawning/SequentialSpawn.h"

#include "platform/data/TypeRegistry.h"
#include "platform/rx/Observable.h"
#include "spawning/SpawnControl.h"

namespace spawning {

SequentialSpawn::~SequentialSpawn() { _disposable.Dispose(); }

void SequentialSpawn::Begin() {
  if (Delay > 0.f) {
    // The callback holds a raw this, so the timer must not outlive the mode: Complete, OnDestroy
    // and the destructor each end it.
    _disposable.Add(platform::Observable::Timer(Delay).Subscribe([this](std::int64_t) { SpawnNext(); }));
  } else {
    SpawnNext();
  }
}

void SequentialSpawn::SpawnNext() {
  // When no place is found, the control calls Complete on its mode before this call returns.
  if (SpawnControl* control = Control()) control->TrySpawnFromContainer();
}

// Clear keeps the container usable for a later Begin, whereas Dispose ends it for good.
void SequentialSpawn::Complete() { _disposable.Clear(); }

void SequentialSpawn::OnDestroy() { _disposable.Dispose(); }

void SequentialSpawn::Fields(platform::FieldVisitor& v) {
  SpawnMode::Fields(v);
  v.Field("Delay", Delay);
}

}  // namespace spawning
