#pragma once
#include <memory>

#include "loot/LootSender.h"
#include "platform/rx/CompositeDisposable.h"
#include "spawning/IntervalProcessor.h"

namespace loot {

// Hands one item every _interval seconds to the collector it was started for, while that
// collector has room; a full collector stops it for good (until the next RequestSend).
class IntervalLootSender : public LootSender {
  PT_REFLECT(loot, IntervalLootSender)

 public:
  // Created on the first activation; progress displays read its remaining time.
  std::unique_ptr<spawning::IntervalProcessor> intervalProcessor;

  void RequestSend(LootCollector* collector) override;
  void CancelAllRequests() override;
  bool IsSending() const override { return _sending; }
  float Interval() const { return _interval; }

  void OnEnable() override;
  // Its routine ends with it.
  void OnDisable() override { _sending = false; }
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  void Tick();

  float _interval = 0.1f;
  bool _sending = false;
  platform::Ref<LootCollector> _target;  // the collector the running interval hands items to
  platform::CompositeDisposable _disposable;
};

}  // namespace loot
