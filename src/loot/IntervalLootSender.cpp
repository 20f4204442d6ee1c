/*
 * Hands items to one collector on a repeating timer. A request cancels the previous run, stores
 * the target and restarts the interval; each tick checks the collector again before it sends. A
 * collector that is gone or full ends the run from inside the tick.
 */
#include "loot/IntervalLootSender.h"

#include "loot/LootCollector.h"
#include "platform/data/TypeRegistry.h"

namespace loot {

void IntervalLootSender::OnEnable() {
  if (!intervalProcessor) intervalProcessor = std::make_unique<spawning::RoutineInterval>(this, _interval);
}

void IntervalLootSender::RequestSend(LootCollector* collector) {
  CancelAllRequests();
  // A request made before OnEnable has created the interval is dropped, not queued.
  if (!collector || !collector->CanCollect() || !intervalProcessor) return;
  _sending = true;
  // The interval's routine runs on this sender and ends with it: the callback holds it by pointer.
  _target = platform::Ref<LootCollector>(collector);
  intervalProcessor->Restart([this] { Tick(); });
}

void IntervalLootSender::Tick() {
  LootCollector* c = _target.Get();
  if (c && c->CanCollect())
    RequestSendInternal(c);
  else
    CancelAllRequests();
}

void IntervalLootSender::CancelAllRequests() {
  _sending = false;
  if (intervalProcessor) intervalProcessor->Stop();
}

void IntervalLootSender::OnDestroy() {
  if (intervalProcessor) intervalProcessor->Dispose();
}

void IntervalLootSender::Fields(platform::FieldVisitor& v) {
  LootSender::Fields(v);
  v.FieldNotNegative("_interval", _interval);
}

}  // namespace loot
