#pragma once
#include "foundation/events/EventDisposal.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/CallbackList.h"

namespace foundation {

// Whether a game is running (between GameStatesEM.StartGame and EndGame) and whether the pause
// flag is up. Input and camera read it.
class GameStateHandler : public platform::Behaviour {
  PT_REFLECT(foundation, GameStateHandler)

 public:
  bool IsStarted = false;
  bool IsPaused = false;
  platform::CallbackList<> Started;
  platform::CallbackList<> Ended;

  void SetPause(bool isActive) { IsPaused = isActive; }
  // Back to "not started, not paused" for a newly prepared game; notifies nothing.
  void ResetState() {
    IsStarted = false;
    IsPaused = false;
  }

  void Awake() override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override {
    v.Field("IsStarted", IsStarted);
    v.Field("IsPaused", IsPaused);
  }

 private:
  EventDisposal _dispose;
};

}  // namespace foundation
