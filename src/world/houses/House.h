#pragma once
#include <functional>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"
#include "world/stages/ProcPosChanger.h"

namespace world {

class NpcUnit;

// A house that brings its residents (every NpcUnit below it) into the town. Locked, it waits
// |yValueWhenLocked| below the place it had on first activation with its residents switched off;
// opened, it rises into place, its residents appear and, the first time ever, each pays the
// player spawnDollarsCount coins worth moneyCount in all.
class House : public platform::Behaviour {
  PT_REFLECT(world, House)

 public:
  platform::Ref<ProcPosChanger> procPosChanger;
  platform::Ref<platform::Transform> houseModelTrans;
  bool isLocked = false;
  float yValueWhenLocked = -15.f;
  platform::Vec3 initPosition{0.f};
  int spawnDollarsCount = 4;
  int moneyCount = 16;
  std::vector<platform::Ref<NpcUnit>> lockedNpcUnitsInside;

  // Opens a locked house: it rises to customAppearPos (the zero vector: initPosition) and
  // onComplete runs when it is there; with isIgnoreAnimation it stays where it is and onComplete
  // runs at once. On a house already rising onComplete waits for that rise; on an open house it
  // runs at once.
  void Unlock(std::function<void()> onComplete, platform::Vec3 customAppearPos, bool isIgnoreAnimation);
  // Puts the house below its first place and switches the residents off. Calling it again
  // changes nothing; a rise still running is stopped.
  void Lock();
  std::vector<NpcUnit*> FillLockedNpcUnitsInside();
  bool GetIsLocked() const { return isLocked; }

  bool IsRising() const { return _rising; }

  void Start() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  void RecordInitPosition();
  void PayResidentsOnce(const std::vector<NpcUnit*>& residents);
  void OnRisen();

  bool _initRecorded = false;
  bool _rising = false;
  // Callbacks of every Unlock made while the house rises, run once it is in place.
  std::vector<std::function<void()>> _onRisen;
};

}  // namespace world
