#pragma once
#include "meta/CurrencyReward.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"
#include "ui/GameScreen.h"
#include "ui/Popup.h"

namespace ui {

// Shown after a won level: next level (the shown level number "LEVELNUM" goes up by one) or the
// same level again; with _needExitTime it goes on to the next level by itself after _exitTime
// seconds of real time. The reward is kept for the template to show; this popup grants nothing.
// Only the first press of either control has an effect.
class WinPopup : public Popup, public IRewardPopup {
  PT_REFLECT(ui, WinPopup)

 public:
  void Initialize(meta::CurrencyReward reward) override;
  void RestartLevel();
  void NextLevel();

  const meta::CurrencyReward& reward() const { return _reward; }
  void Fields(platform::FieldVisitor& v) override;

 protected:
  void OnAwake() override {}
  void OnStart() override;

 private:
  platform::Routine ExitWait();
  void StopExitWait();

  bool _started = false;
  bool _exitWaitAsked = false;

  bool _needExitTime = false;
  float _exitTime = 2.f;
  platform::Ref<platform::Text> _cointsCount;
  meta::CurrencyReward _reward;
  platform::RoutineHandle _exitWait;
};

// Shown after a failed level: the same level again, by the player or, with _needExitTime, by
// itself after _exitTime seconds of real time. Only the first press has an effect.
class LosePopup : public Popup {
  PT_REFLECT(ui, LosePopup)

 public:
  void RestartLevel();

  void Fields(platform::FieldVisitor& v) override;

 protected:
  void OnAwake() override {}
  void OnStart() override;

 private:
  platform::Routine ExitWait();

  bool _needExitTime = false;
  float _exitTime = 2.f;
  platform::RoutineHandle _exitWait;
};

}  // namespace ui
