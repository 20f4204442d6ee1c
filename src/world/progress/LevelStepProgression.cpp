/*
 * Turns a progress value into reached steps and a share of the last target, and tells its
 * listeners. UpdateProgress sends each step within the value through SetStage, where OnReached
 * acts only once per step but StageChanged is raised every time. A restored share takes the same
 * path, so restoring can fire step actions too. Awake registers this object with the saver and
 * OnDestroy withdraws it.
 */
#include "world/progress/LevelStepProgression.h"

#include <string>

#include "meta/unlocks/UnlockableItem.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace world {

platform::Ref<LevelStepProgression> LevelStepProgression::_instance;

void LevelProgressStep::OnReached() {
  if (_isReached) return;
  // Set before the action runs, so an action that leads back to this step cannot fire it a second
  // time.
  _isReached = true;
  CallAction();
  meta::UnlockHandler::ProcessUnlocks();
}

void LevelStepProgression::Awake() {
  _instance = platform::Ref<LevelStepProgression>(this);
  foundation::LevelProgressSaver::SetProgression(this);
  // Read with the town rather than from disk in the frame the first step is reached.
  meta::UnlockConfig::Get();
  for (std::size_t i = 1; i < _steps.size(); ++i)
    if (_steps[i].TargetProgress < _steps[i - 1].TargetProgress)
      platform::Log::Warning(gameObject()->name + ": LevelStepProgression._steps[" + std::to_string(i) +
                             "].TargetProgress is below the step before it; steps are reached in list order");
}

void LevelStepProgression::OnDestroy() {
  // Both links are dropped only if they still point here, so a progression that took over in the
  // meantime keeps its place.
  if (foundation::LevelProgressSaver::Progression() == this) foundation::LevelProgressSaver::SetProgression(nullptr);
  if (_instance.Get() == this) _instance.Reset();
}

void LevelStepProgression::UpdateProgress(float value) {
  if (_steps.empty()) return;
  const float last = _steps.back().TargetProgress;
  // A value of 1.5 against a last target of 2 gives 0.75. If the last target is not above 0, there
  // is nothing to divide by and a value of 0 or more counts as full.
  _currentProgress = last > 0.f ? value / last : (value >= 0.f ? 1.f : 0.f);
  for (int i = 0; i < static_cast<int>(_steps.size()); ++i)
    if (_steps[static_cast<std::size_t>(i)].TargetProgress <= value) SetStage(i);
  ProgressChanged.Invoke(_currentProgress);
}

void LevelStepProgression::SetStage(int index) {
  if (index < 0 || index >= static_cast<int>(_steps.size())) return;
  LevelProgressStep& step = _steps[static_cast<std::size_t>(index)];
  step.OnReached();
  ProgressChanged.Invoke(step.TargetProgress);
  StageChanged.Invoke(index);
}

void LevelStepProgression::Clear() {
  _currentProgress = 0.f;
  // The marks go first, so that the update below can reach steps with a target of 0 again and fire
  // their actions.
  for (auto& step : _steps) step.Clear();
  UpdateProgress(0.f);
}

int LevelStepProgression::GetReachedProgressLevels() const {
  int reached = 0;
  for (const auto& step : _steps)
    if (step.GetIsReached()) ++reached;
  return reached;
}

void LevelStepProgression::RestoreProgress(float share) { UpdateProgress(share * LastTarget()); }

void LevelStepProgression::Fields(platform::FieldVisitor& v) {
  v.Field("_steps", _steps);
  v.Field("CurrentProgress", _currentProgress);
}

}  // namespace world
