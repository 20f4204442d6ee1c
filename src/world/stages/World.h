#pragma once
#include <vector>

#include "platform/routines/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"
#include "world/stages/LevelStage.h"
#include "world/stages/StageUnlockTrigger.h"

namespace world {

class NpcUnit;
class ReceiveQuests;

// The town: a row of stages under stagesHolderTrans, in child order. Deliveries to townspeople
// raise the box count; when it reaches the threshold of the last opened stage, the next stage's
// entrances become available. At the end of the second frame the world re-opens the stages
// saved as opened and restores the saved count.
class World : public platform::Behaviour {
  PT_REFLECT(world, World)

 public:
  static constexpr float kRiseHeight = 1.8f;
  static constexpr float kSettleDuration = 0.52f;

  static World* Instance() { return _instance.Get(); }
  static void ResetStatics() { _instance.Reset(); }

  platform::Ref<platform::Transform> stagesHolderTrans;
  std::vector<platform::Ref<LevelStage>> levelStages;
  std::vector<platform::Ref<StageUnlockTrigger>> allStagesUnlockTriggers;
  platform::Ref<ReceiveQuests> receiveQuests;
  bool isWorldReady = false;
  int currentBoxCount = 0;
  int boxCountToOpenNextStage = 0;
  platform::Ref<LevelStage> lastOpenedStage;

  void UnlockNextStage();
  // Opens the stage with its rise. With clearBoxCount (an entrance was used) the count starts
  // again from 0, saved together with the stage's Id as the rise begins.
  void UnlockExactlyStage(LevelStage* stage, bool clearBoxCount);
  void SetLastOpenedStage(LevelStage* levelStage);
  LevelStage* GetLastOpenedStage() const { return lastOpenedStage.Get(); }
  int GetCurrentBoxCount() const { return currentBoxCount; }
  int GetBoxCountToUnlockNextStage() const { return boxCountToOpenNextStage; }
  bool GetIsWorldReady() const { return isWorldReady; }
  std::vector<NpcUnit*> GetActiveNpcUnits() const;
  // Appends the same units to `out` (a buffer the caller reuses).
  void AddActiveNpcUnits(std::vector<NpcUnit*>& out) const;
  void AddCurrentBoxCount(int value, bool needSave);
  // The first stage in stage order that is neither open nor rising; null when there is none.
  LevelStage* FirstLockedStage() const;

  void Awake() override;
  void Start() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Routine SetupAfterTwoFrames();
  void Setup();
  void RestoreCompletedStages();
  void OnStageSettled(LevelStage* stage, bool clearBoxCount);
  int IndexOf(const LevelStage* stage) const;

  static platform::Ref<World> _instance;
};

}  // namespace world
