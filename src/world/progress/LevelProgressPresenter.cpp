/*
 * Turns a count of completed sets into a bar value between calls from outside, or shows a stage
 * ratio handed to it directly.
 */
#include "world/progress/LevelProgressPresenter.h"

#include "platform/data/TypeRegistry.h"

namespace world {

void LevelProgressPresenter::IncreaseProgress() {
  ++_progress;
  const int sets = static_cast<int>(_stages.size());
  // With four sets the third call shows 0.75; without sets the bar is full, which also avoids
  // dividing by zero.
  Show(sets > 0 ? static_cast<float>(_progress) / static_cast<float>(sets) : 1.f);
}

void LevelProgressPresenter::UpdateProgress(int reachedStage, int stageCount) {
  Show(stageCount > 0 ? static_cast<float>(reachedStage) / static_cast<float>(stageCount) : 1.f);
}

void LevelProgressPresenter::Show(float value) {
  if (utilities::FloatView* view = _view.Get()) view->SetValue(value);
}

void LevelProgressPresenter::Fields(platform::FieldVisitor& v) {
  v.Field("_stages", _stages);
  v.Field("_view", _view);
  v.Field("_progress", _progress);
}

}  // namespace world
