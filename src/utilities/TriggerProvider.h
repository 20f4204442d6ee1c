#pragma once
#include <functional>

#include "platform/rx/CompositeDisposable.h"
#include "utilities/ExtendedMono.h"

namespace utilities {

// Tells a show/hide root when its animation starts and when it is over.
class TriggerProvider : public ExtendedMono {
 public:
  virtual void Init(std::function<void()> onStarted, std::function<void()> onCompleted) = 0;
};

// Driven by events placed in animation clips: a clip calls OnStarted at its start and
// OnCompleted at its end. Each runs its callback once and forgets it.
class AnimationTriggerProvider : public TriggerProvider {
  PT_REFLECT(utilities, AnimationTriggerProvider)

 public:
  // Stores both callbacks and runs OnStarted at once.
  void Init(std::function<void()> onStarted, std::function<void()> onCompleted) override;
  void OnStarted();
  void OnCompleted();

 private:
  std::function<void()> _onStarted;
  std::function<void()> _onCompleted;
};

// Completes a fixed delay after it starts. Every Init has its own timer and its own completion,
// so a second Init while the first is pending does not swallow the first completion.
class DelayTriggerProvider : public TriggerProvider {
  PT_REFLECT(utilities, DelayTriggerProvider)

 public:
  void Init(std::function<void()> onStarted, std::function<void()> onCompleted) override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override;

  void SetDelay(float seconds) { _delay = seconds; }
  // Timers started and not yet fired.
  std::size_t PendingCount() const { return _disposables.Count(); }

 private:
  float _delay = 0.2f;
  platform::CompositeDisposable _disposables;
};

}  // namespace utilities
