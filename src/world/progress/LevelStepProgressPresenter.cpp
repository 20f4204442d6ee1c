#include "world/progress/LevelStepProgressPresenter.h"

#include "platform/data/TypeRegistry.h"
#include "world/stages/LevelStage.h"

namespace world {

platform::Ref<LevelStepProgressPresenter> LevelStepProgressPresenter::_instance;

void LevelStepProgressPresenter::Awake() { _instance = platform::Ref<LevelStepProgressPresenter>(this); }

void LevelStepProgressPresenter::Init(LevelStage* stage) { _stage = platform::Ref<LevelStage>(stage); }

void LevelStepProgressPresenter::Fields(platform::FieldVisitor& v) { v.Field("_stage", _stage); }

PT_REGISTER_TYPE(LevelStepProgressPresenter);

}  // namespace world
