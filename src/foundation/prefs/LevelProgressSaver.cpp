/*
 * Moves progress between the registered progression and the preferences. The routine begun in
 * Start and each application pause call Save, which can keep or raise the stored value, while the
 * "NextLevel" key calls Clear, which sets it to 0. The progression pointer is static and not
 * owned, so it must be replaced or set to null before its object goes away.
 */
#include "foundation/prefs/LevelProgressSaver.h"

#include "foundation/events/EventManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/prefs/Prefs.h"
#include "platform/routines/Waits.h"

namespace foundation {

ILevelStepProgress* LevelProgressSaver::_progression = nullptr;
platform::Ref<LevelProgressSaver> LevelProgressSaver::_instance;

float LevelProgressSaver::LastLevelProgress() { return platform::Prefs::GetFloat(PrefsKey, 0.f); }
void LevelProgressSaver::SetLastLevelProgress(float value) { platform::Prefs::SetFloat(PrefsKey, value); }

platform::CallbackList<float>& LevelProgressSaver::LastResultUpdated() {
  static platform::CallbackList<float> list;
  return list;
}

void LevelProgressSaver::Save() {
  if (!_progression) return;
  const float progress = _progression->CurrentProgress();
  // With 0.6 stored, 0.4 is dropped, while 0.6 is written again and listeners are told.
  if (progress < LastLevelProgress()) return;
  SetLastLevelProgress(progress);
  LastResultUpdated().Invoke(progress);
}

void LevelProgressSaver::Clear() {
  // Without this reset, Save would reject the next level's progress until it reached the old best.
  SetLastLevelProgress(0.f);
  if (_progression) _progression->RestoreProgress(0.f);
}

void LevelProgressSaver::RestoreValue() {
  if (_progression) _progression->RestoreProgress(LastLevelProgress());
}

void LevelProgressSaver::Awake() {
  _instance = platform::Ref<LevelProgressSaver>(this);
  AddTo(EventManager::Add("NextLevel", NoArgAction([] { Clear(); })), _disposal);
}

void LevelProgressSaver::Start() { StartRoutine(SaveRepeatedly()); }

platform::Routine LevelProgressSaver::SaveRepeatedly() {
  for (;;) {
    // The wait comes first, so the first save happens one interval after the start; the interval
    // is read again each round.
    co_await platform::WaitSeconds{_savingInterval};
    Save();
  }
}

void LevelProgressSaver::OnApplicationPause(bool paused) {
  if (paused) Save();
}

void LevelProgressSaver::OnDestroy() { _disposal.Dispose(); }

void LevelProgressSaver::ResetStatics() {
  _progression = nullptr;
  _instance.Reset();
  LastResultUpdated().RemoveAllListeners();
}

}  // namespace foundation
