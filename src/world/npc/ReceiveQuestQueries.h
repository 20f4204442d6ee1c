#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "utilities/Timer.h"
#include "world/npc/ReceiveQuest.h"

namespace world {

class LevelStage;
class NpcUnit;

// Hands requests to a stage's townspeople in batches: once every request in force is done, it
// waits its interval and gives each active townsperson a copy of one of its templates.
class ReceiveQuestQueries : public platform::Behaviour {
  PT_REFLECT(world, ReceiveQuestQueries)

 public:
  platform::Ref<LevelStage> anchoredStage;
  std::vector<Quests::ReceiveQuest> receiveQuestsForUnits{Quests::ReceiveQuest{}};
  std::vector<Quests::ReceiveQuest> activeReceiveQuestsForUnits;
  bool isNeedAutoDistrubuteQuestsForUnits = true;
  utilities::Timer autoQuestsDistributionTimer;
  float autoQuestsDistributeTime = 1.f;
  float autoQuestsDistributeTimeStageGrowIncVal = 15.f;
  float curQuestsDistributeTime = 1.f;
  std::vector<platform::Ref<NpcUnit>> activeNpcUnits;

  void UpdateAutoDistribution();
  void StartAutoDistributeQuestsForUnits(float dt);
  // Replaces the requests of the first questsCount active townspeople with fresh copies.
  void DistributeQuestsToUnitsInCount(int questsCount);
  void IncreaseAutoDistributeTimeValue();
  // Townspeople without a request are ignored, so none at all also counts as complete.
  bool GetIsAllActiveQuestsForUnitsComplete() const;

  void Start() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  void RefreshActiveUnits();
};

}  // namespace world
