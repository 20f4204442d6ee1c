#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/prefs/ProgressStepView.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/ui/Text.h"
#include "utilities/views/FloatView.h"
#include "utilities/views/RangeView.h"
#include "world/progress/LevelStepProgression.h"

namespace world {

class LevelStage;

// The HUD's progress towards the next district: a bar and "delivered / needed" (or "Completed"
// once the threshold is reached), drawn every frame from the world's box count. Each stage that
// opens binds itself here; the step marks follow the level step progression's reached steps.
class LevelStepProgressPresenter : public platform::Behaviour {
  PT_REFLECT(world, LevelStepProgressPresenter)

 public:
  // String table keys: "{0} / {1}" (delivered, needed) and "Completed".
  static constexpr std::string_view kCountKey = "progress.count";
  static constexpr std::string_view kCompletedKey = "progress.completed";

  static LevelStepProgressPresenter* Instance() { return _instance.Get(); }
  static void ResetStatics() { _instance.Reset(); }

  // Binds the stage, clears the bars and steps and listens for the best stored progress.
  void Init(LevelStage* stage);
  LevelStage* BoundStage() const { return _stage.Get(); }

  void OnProgressChanged(int current, int max);
  void OnLastProgressChanged(float value);
  // Marks every step up to and including `stageIndex` as reached.
  void OnStageChanged(int stageIndex);
  void Clear();
  void Show();
  void Hide();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  static platform::Ref<LevelStepProgressPresenter> _instance;

  platform::Ref<utilities::FloatView> _currentProgressView;
  platform::Ref<utilities::FloatView> _lastProgressView;
  platform::Ref<platform::Text> _progressText;
  platform::Ref<utilities::RangeView> _rangeView;
  std::vector<foundation::ProgressStepView> _steps;
  platform::Ref<LevelStage> _stage;
  bool _listening = false;
  platform::Ref<LevelStepProgression> _stepsSource;
  int _shownCurrent = -1;
  int _shownMax = -1;
  std::uint64_t _shownRevision = 0;
  const platform::Text* _shownText = nullptr;
};

}  // namespace world
