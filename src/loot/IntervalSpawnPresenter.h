#pragma once
#include <vector>

#include "loot/IntervalLootSender.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/RefCodec.h"
#include "utilities/views/FloatView.h"

namespace loot {

// Shows the part of the current interval still to run of a loot sender (1 at the start of an
// interval, 0 when it fires or the sender stops) on a set of float views. The sender makes its
// timer when it is first enabled; a presenter that starts before that waits for it.
class IntervalSpawnPresenter : public platform::Behaviour {
  PT_REFLECT(loot, IntervalSpawnPresenter)

 public:
  void Start() override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Routine WaitForTimer();
  void Listen(spawning::IntervalProcessor& processor);

  platform::Ref<IntervalLootSender> _intervalSpawn;
  std::vector<platform::Ref<utilities::FloatView>> _views;
  platform::Disposable _subscription;
};

}  // namespace loot
