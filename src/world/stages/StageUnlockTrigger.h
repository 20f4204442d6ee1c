#pragma once
#include <string_view>

#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"

namespace world {

class LevelStage;

// An entrance at the border of a locked stage: a trigger volume that opens the stage when the
// player walks into it once it is available. Its first child is the point the compass aims at.
class StageUnlockTrigger : public platform::Behaviour {
  PT_REFLECT(world, StageUnlockTrigger)

 public:
  static constexpr std::string_view kPlayerTag = "Player";
  static constexpr std::string_view kFailedEvent = "Unlock_Stage_Failed";

  // Unset: the first locked stage in the world's stage order.
  platform::Ref<LevelStage> connectedStage;
  platform::Ref<platform::Transform> frameTrans;
  bool isEntranceAvailable = false;

  bool GetIsEntranceAvailable() const { return isEntranceAvailable; }
  bool GetIsUnlocked() const { return _isUnlocked; }
  // Available, it shows the district banner of the stage it opens unless that stage has been
  // opened before.
  void SetEntranceAvailable(bool b);
  // The stage this entrance opens: the connected one, else the world's first locked stage.
  LevelStage* TargetStage() const;

  void OnTriggerEnter(platform::Collider* other) override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  static bool IsPlayer(const platform::Collider* other);

  bool _isUnlocked = false;
};

}  // namespace world
