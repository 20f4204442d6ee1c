#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"

namespace world {

class LevelStage;

// The HUD's district progress display. Each stage that opens binds itself here; drawing the
// bar and the text from the world's counters builds on the bound stage.
class LevelStepProgressPresenter : public platform::Behaviour {
  PT_REFLECT(world, LevelStepProgressPresenter)

 public:
  static LevelStepProgressPresenter* Instance() { return _instance.Get(); }
  static void ResetStatics() { _instance.Reset(); }

  void Init(LevelStage* stage);
  LevelStage* BoundStage() const { return _stage.Get(); }

  void Awake() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  static platform::Ref<LevelStepProgressPresenter> _instance;
  platform::Ref<LevelStage> _stage;
};

}  // namespace world
