#pragma once
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "world/stages/StageProgressAction.h"

namespace world {

class LevelStage;

// A district's progress list. Every frame while its stage is open (district 1 always) it tests
// the pending actions in list order and fires each completed one once. A fired action is recorded
// under the stage object's name + "_progress_" + its place in the list, so in a later run it
// fires again as soon as the stage is open and what it opened comes back.
class StageProgressManager : public platform::Behaviour {
  PT_REFLECT(world, StageProgressManager)

 public:
  static constexpr std::string_view kFiredInfix = "_progress_";

  platform::Ref<LevelStage> anchoredLevelStage;
  std::vector<StageProgressAction> progressActions{StageProgressAction{}};

  std::string FiredKey(int index) const;

  void Start() override;
  void Update() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  bool IsStageOpen() const;

  // Each pending action's place in the list as loaded, for its saved key.
  std::vector<int> _indices;
};

}  // namespace world
