/*
 * Drives the tutorial's state, changing it before telling listeners, so that their handlers
 * already see the new state.
 */
#include "world/tutorial/Tutorial.h"

#include "foundation/events/EventManager.h"
#include "platform/data/TypeRegistry.h"

namespace world {

void Tutorial::TutorialCallbacks::OnStart() {
  Started.Invoke();
  _onBegin.Invoke();
}

void Tutorial::TutorialCallbacks::OnComplete() {
  Ended.Invoke();
  _onCompeted.Invoke();
}

void Tutorial::TryBegin() {
  if (State() != 1) Begin();
}

void Tutorial::Begin() {
  // Must precede the callbacks: CollectingTutorial::Process ignores a start while this is false.
  IsStarted = true;
  foundation::EventManager::Invoke("Tutorial_Started");
  Callbacks.OnStart();
}

void Tutorial::Complete() {
  IsStarted = false;
  SetCompleted(true);
  Callbacks.OnComplete();
}

}  // namespace world
