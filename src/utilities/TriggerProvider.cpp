#include "utilities/TriggerProvider.h"

#include <utility>

#include "platform/core/Guard.h"
#include "platform/data/FieldCodecs.h"
#include "platform/data/TypeRegistry.h"
#include "platform/rx/Observable.h"

namespace utilities {

namespace {

// Takes the callback out before running it, so it runs once even if it calls Init again.
void RunOnce(std::function<void()>& slot, const platform::Component& owner) {
  std::function<void()> callback = std::exchange(slot, nullptr);
  if (callback) platform::GuardedLazy([&owner] { return owner.DescribeForLog(); }, callback);
}

}  // namespace

void AnimationTriggerProvider::Init(std::function<void()> onStarted, std::function<void()> onCompleted) {
  _onStarted = std::move(onStarted);
  _onCompleted = std::move(onCompleted);
  OnStarted();
}

void AnimationTriggerProvider::OnStarted() { RunOnce(_onStarted, *this); }

void AnimationTriggerProvider::OnCompleted() { RunOnce(_onCompleted, *this); }

void DelayTriggerProvider::Init(std::function<void()> onStarted, std::function<void()> onCompleted) {
  if (onStarted) platform::GuardedLazy([this] { return DescribeForLog(); }, onStarted);
  // Each call keeps its own timer; a fired one-shot timer reads as disposed and the group drops
  // it on the next Add, so other pending completions are left alone.
  platform::Ref<DelayTriggerProvider> owner(this);
  _disposables.Add(
      platform::Observable::Timer(_delay).Subscribe([owner, done = std::move(onCompleted)](const std::int64_t&) {
        if (owner && done) done();
      }));
}

void DelayTriggerProvider::OnDestroy() { _disposables.Dispose(); }

void DelayTriggerProvider::Fields(platform::FieldVisitor& v) { v.FieldNotNegative("_delay", _delay); }

}  // namespace utilities
