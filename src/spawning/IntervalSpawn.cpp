/*
 * Drives a spawn control from a repeating timer that it owns and replaces on each Init.
 */
#include "spawning/IntervalSpawn.h"

#include "platform/core/Guard.h"
#include "platform/data/TypeRegistry.h"
#include "spawning/SpawnControl.h"

namespace spawning {

IntervalSpawn::~IntervalSpawn() {
  if (_intervalProcessor) _intervalProcessor->Dispose();
}

void IntervalSpawn::Init(SpawnControl* control, float interval) {
  SetControl(control);
  if (_intervalProcessor) _intervalProcessor->Dispose();
  _intervalProcessor = std::make_unique<RoutineInterval>(this, interval);
  if (Inited) platform::GuardedLazy([this] { return DescribeForLog(); }, Inited);
}

void IntervalSpawn::Begin() {
  if (!_intervalProcessor) return;
  // Restart does not cancel a running countdown, so a second Begin without this would leave two of
  // them spawning.
  Complete();
  _intervalProcessor->Restart([this] {
    // Looked up at each firing, so a control that is gone by then is skipped.
    if (SpawnControl* control = Control()) control->TrySpawnFromContainer();
  });
}

void IntervalSpawn::Complete() {
  if (_intervalProcessor) _intervalProcessor->Stop();
}

void IntervalSpawn::OnDestroy() {
  if (_intervalProcessor) _intervalProcessor->Dispose();
}

}  // namespace spawning
