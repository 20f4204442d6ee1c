#pragma once
#include <string_view>

#include "foundation/events/EventDisposal.h"
#include "platform/routines/Routine.h"
#include "platform/scene/CallbackList.h"
#include "platform/scene/Ref.h"
#include "utilities/ExtendedMono.h"

namespace foundation {

// What the saver needs of the level's step progression: its current progress (what is stored) and
// a way to show a stored progress again. The progression registers itself with
// LevelProgressSaver::SetProgression.
class ILevelStepProgress {
 public:
  virtual ~ILevelStepProgress() = default;
  virtual float CurrentProgress() const = 0;
  // Shows `progress` in the form CurrentProgress reports it, so a stored value comes back as saved.
  virtual void RestoreProgress(float progress) = 0;
};

// Keeps the best progress reached in the current level ("LevelProgress"), saved every
// `_savingInterval` seconds and when the application goes to the background; reset on the
// text key "NextLevel". Without a registered progression, Save and the display calls do nothing.
class LevelProgressSaver : public utilities::ExtendedMono {
  PT_REFLECT(foundation, LevelProgressSaver)

 public:
  static constexpr std::string_view PrefsKey = "LevelProgress";

  static float LastLevelProgress();
  static void SetLastLevelProgress(float value);
  static platform::CallbackList<float>& LastResultUpdated();

  static void Save();
  static void Clear();
  static void RestoreValue();

  static void SetProgression(ILevelStepProgress* progression) { _progression = progression; }
  static ILevelStepProgress* Progression() { return _progression; }
  static LevelProgressSaver* Instance() { return _instance.Get(); }
  static void ResetStatics();

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override { v.Field("_savingInterval", _savingInterval); }

 private:
  platform::Routine SaveRepeatedly();

  float _savingInterval = 5.f;
  EventDisposal _disposal;
  static ILevelStepProgress* _progression;
  static platform::Ref<LevelProgressSaver> _instance;
};

}  // namespace foundation
