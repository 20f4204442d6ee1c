/*
 * Both popups can leave by a button or by a timed routine, and both ways meet in the same method.
 * That method first checks isClosed, then stops any pending wait, so a press and the timer cannot
 * both act. The wait runs on real time, independent of game time scale.
 */
#include "ui/WinPopup.h"

#include "foundation/events/EventKeys.h"
#include "foundation/events/EventManager.h"
#include "foundation/prefs/GlobalParameters.h"
#include "platform/routines/Waits.h"
#include "platform/scene/RefCodec.h"

namespace ui {

void WinPopup::Fields(platform::FieldVisitor& v) {
  Popup::Fields(v);
  v.Field("_needExitTime", _needExitTime);
  v.Field("_exitTime", _exitTime);
  v.Field("_cointsCount", _cointsCount);
}

// A call before OnStart only notes the request, and OnStart starts the wait; a later call starts
// it at once.
void WinPopup::Initialize(meta::CurrencyReward reward) {
  _reward = reward;
  if (!_needExitTime) return;
  // The screen initialises the popup before its first frame; the wait starts with that frame.
  if (_started)
    _exitWait = StartRoutine(ExitWait());
  else
    _exitWaitAsked = true;
}

void WinPopup::OnStart() {
  _started = true;
  if (_exitWaitAsked) _exitWait = StartRoutine(ExitWait());
}

// The routine belongs to the popup: it ends with the popup's object.
platform::Routine WinPopup::ExitWait() {
  co_await platform::WaitRealtime{_exitTime};
  // Cleared first, so NextLevel does not try to stop the routine it is being called from.
  _exitWait = {};
  NextLevel();
}

void WinPopup::StopExitWait() {
  if (!_exitWait.Empty()) StopRoutine(_exitWait);
  _exitWait = {};
}

void WinPopup::NextLevel() {
  if (isClosed()) return;
  StopExitWait();
  using foundation::GlobalParameters;
  // Raised before the event goes out, so listeners to NextLevel already see the new number.
  GlobalParameters::SetDoubleLevelNumber(GlobalParameters::DoubleLevelNumber() + 1);
  Close();
  foundation::EventManager::Invoke(foundation::MainEnumEvent::NextLevel);
}

void WinPopup::RestartLevel() {
  if (isClosed()) return;
  StopExitWait();
  foundation::EventManager::Invoke(foundation::MainEnumEvent::Restart);
  Close();
}

void LosePopup::Fields(platform::FieldVisitor& v) {
  Popup::Fields(v);
  v.Field("_needExitTime", _needExitTime);
  v.Field("_exitTime", _exitTime);
}

// This popup has no Initialize to wait for, so the countdown can start directly here.
void LosePopup::OnStart() {
  if (_needExitTime) _exitWait = StartRoutine(ExitWait());
}

platform::Routine LosePopup::ExitWait() {
  co_await platform::WaitRealtime{_exitTime};
  _exitWait = {};
  RestartLevel();
}

void LosePopup::RestartLevel() {
  if (isClosed()) return;
  if (!_exitWait.Empty()) StopRoutine(_exitWait);
  _exitWait = {};
  foundation::EventManager::Invoke(foundation::MainEnumEvent::Restart);
  Close();
}

}  // namespace ui
