#pragma once
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "world/stages/ProcPosChanger.h"

namespace world {

class NpcUnit;
class ReceiveQuestQueries;
class StageUnlockTrigger;

// One district of the town, on the stage's root object. A locked stage waits below the ground
// at yValueWhenHidden; opened, it sits at the position its root had when it was created, runs
// its traffic and serves its townspeople.
class LevelStage : public platform::Behaviour {
  PT_REFLECT(world, LevelStage)

 public:
  int Id = 0;
  std::vector<platform::Ref<NpcUnit>> receiversUnits;
  platform::Ref<ProcPosChanger> procPosChanger;
  platform::Ref<ReceiveQuestQueries> receiveQuestQueries;
  std::vector<platform::Ref<StageUnlockTrigger>> connectedUnlockTriggers;
  std::vector<platform::Ref<platform::GameObject>> trafficTransforms;
  float yValueWhenHidden = -15.f;
  float hideDuration = 0.25f;
  platform::Vec3 initStagePosition{0.f};
  bool isUnlockNextLevelByBoxCountReach = true;
  platform::Ref<LevelStage> nextLevelStage;
  int boxCountToUnlockNextStage = 10;
  int droppedBoxCount = 0;
  bool isUnlockedOnStart = false;
  bool isUnlocked = false;

  void SetupStage();
  void SetupProgressBar();
  float GetProgressCoef() const;
  void UnlockStage();
  void UnlockNextStageTriggers();
  std::vector<NpcUnit*> GetActiveNpcUnits() const;
  // Appends the same units to `out` (a buffer the caller reuses).
  void AddActiveNpcUnits(std::vector<NpcUnit*>& out) const;
  void AddDroppedBoxesInCount(int count) { droppedBoxCount += count; }
  void DisableConnectedUnlockTriggers();
  void UpdateUnits();
  int GetId() const { return Id; }
  bool GetIsUnlocked() const { return isUnlocked; }

  // Between the start of its rise and becoming open.
  bool IsOpening() const { return _isOpening; }
  void SetOpening(bool value) { _isOpening = value; }

  void Awake() override;
  void Start() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  bool _isOpening = false;
};

}  // namespace world
