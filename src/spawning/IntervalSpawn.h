#pragma once
#include <functional>
#include <memory>

#include "spawning/IntervalProcessor.h"
#include "spawning/SpawnMode.h"

namespace spawning {

// Spawns once every interval: the first attempt a full interval after Begin, then one interval
// after each attempt, until Complete, a missing spawn place, or the mode's object going inactive.
// Until Init gives it an interval, Begin and Complete do nothing.
class IntervalSpawn : public SpawnMode {
  PT_REFLECT(spawning, IntervalSpawn)

 public:
  ~IntervalSpawn() override;

  // Called at the end of Init.
  std::function<void()> Inited;

  IntervalProcessor* intervalProcessor() const { return _intervalProcessor.get(); }

  // Binds the control and makes the interval timer; runs before Begin.
  void Init(SpawnControl* control, float interval);
  void Begin() override;
  void Complete() override;

  void OnDestroy() override;

 private:
  std::unique_ptr<IntervalProcessor> _intervalProcessor;
};

}  // namespace spawning
