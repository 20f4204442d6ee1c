/*
 * Feeds a set of views with the sender's remaining time as a fraction, through a subscription that
 * lasts until OnDestroy. Start subscribes at once when the sender's timer exists; otherwise a
 * routine looks for it frame by frame.
 */
#include "loot/IntervalSpawnPresenter.h"

#include "platform/data/TypeRegistry.h"
#include "platform/routines/Waits.h"

namespace loot {

void IntervalSpawnPresenter::Start() {
  if (_views.empty()) return;
  for (const auto& view : _views)
    if (view) view->Enable();
  if (IntervalLootSender* sender = _intervalSpawn.Get(); sender && sender->intervalProcessor)
    Listen(*sender->intervalProcessor);
  else if (sender)
    StartRoutine(WaitForTimer());
}

platform::Routine IntervalSpawnPresenter::WaitForTimer() {
  while (_intervalSpawn && !_intervalSpawn->intervalProcessor) co_await platform::NextFrame{};
  // The loop also ends when the sender is gone, so it is looked up again here.
  if (IntervalLootSender* sender = _intervalSpawn.Get()) Listen(*sender->intervalProcessor);
}

void IntervalSpawnPresenter::Listen(spawning::IntervalProcessor& processor) {
  spawning::IntervalProcessor* source = &processor;
  _subscription = processor.ElapsedTime.Subscribe([this, source](const float& remaining) {
    const float interval = source->Interval();
    // With an interval of 0.5 and 0.2 remaining the views get 0.4; a zero interval gives 0 instead
    // of a division by zero.
    const float part = interval > 0.f ? remaining / interval : 0.f;
    for (const auto& view : _views) {
      if (utilities::FloatView* v = view.Get()) {
        v->Enable();
        v->SetValue(part);
      }
    }
  });
}

void IntervalSpawnPresenter::OnDestroy() { _subscription.Dispose(); }

void IntervalSpawnPresenter::Fields(platform::FieldVisitor& v) {
  v.Field("_intervalSpawn", _intervalSpawn);
  v.Field("_views", _views);
}

}  // namespace loot
