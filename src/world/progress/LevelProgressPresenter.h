#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "utilities/views/FloatView.h"
#include "world/progress/CollectionQuests.h"

namespace world {

// A bar over a number of collection quest sets: one more share for each completed set.
class LevelProgressPresenter : public platform::Behaviour {
  PT_REFLECT(world, LevelProgressPresenter)

 public:
  void IncreaseProgress();
  void UpdateProgress(int reachedStage, int stageCount);
  int Progress() const { return _progress; }

  void Fields(platform::FieldVisitor& v) override;

 private:
  void Show(float value);

  std::vector<platform::Ref<Stage>> _stages;
  platform::Ref<utilities::FloatView> _view;
  int _progress = 0;
};

// The quest sets of a level, for data that lists them; no behaviour.
class StageLevelProgress : public platform::Behaviour {
  PT_REFLECT(world, StageLevelProgress)

 public:
  void Fields(platform::FieldVisitor& v) override { v.Field("_stages", _stages); }

 private:
  std::vector<platform::Ref<Stage>> _stages;
};

}  // namespace world
