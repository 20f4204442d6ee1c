#pragma once
#include <vector>

#include "foundation/prefs/LevelProgressSaver.h"
#include "platform/data/FieldCodecs.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/CallbackList.h"
#include "platform/scene/Ref.h"
#include "utilities/Event.h"

namespace world {

// One step of the level's progress: reached once its target is, when it fires its data-bound
// action and lets the configured unlockables move on one processing.
struct LevelProgressStep {
  float TargetProgress = 0.f;
  platform::CallbackList<> _action;
  bool _isReached = false;

  // The first time only: marks it reached, fires the action, processes the unlockables.
  void OnReached();
  void Clear() { _isReached = false; }
  void CallAction() { _action.Invoke(); }
  bool GetIsReached() const { return _isReached; }

  void Fields(platform::FieldVisitor& v) {
    v.Field("TargetProgress", TargetProgress);
    v.Field("_action", _action);
  }
};

// The level's progress value with ordered steps (ascending targets). CurrentProgress is the share
// of the last step's target; the level progress saver stores it under "LevelProgress" and shows
// it again through RestoreProgress.
class LevelStepProgression : public platform::Behaviour, public foundation::ILevelStepProgress {
  PT_REFLECT(world, LevelStepProgression)

 public:
  static LevelStepProgression* Instance() { return _instance.Get(); }
  static void ResetStatics() { _instance.Reset(); }

  utilities::Event<float> ProgressChanged;
  utilities::Event<int> StageChanged;

  // Reaches every step whose target is at most `value`, in order, then reports the share.
  // Without steps it reports nothing.
  void UpdateProgress(float value);
  void SetStage(int index);
  // Back to 0 with no step reached, then UpdateProgress(0).
  void Clear();
  int GetReachedProgressLevels() const;
  const std::vector<LevelProgressStep>& Steps() const { return _steps; }
  float LastTarget() const { return _steps.empty() ? 0.f : _steps.back().TargetProgress; }

  float CurrentProgress() const override { return _currentProgress; }
  // Shows a share as CurrentProgress reads it: UpdateProgress(share × the last target).
  void RestoreProgress(float share) override;

  void Awake() override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  static platform::Ref<LevelStepProgression> _instance;

  std::vector<LevelProgressStep> _steps;
  float _currentProgress = 0.f;
};

}  // namespace world
