#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"

namespace world {

class ReceiveQuests;

// The scene's quest holder, reachable through Instance. Its nested request types are defined
// in world/npc/ReceiveQuest.h.
class Quests : public platform::Behaviour {
  PT_REFLECT(world, Quests)

 public:
  class Quest;
  class ReceiveQuest;

  static Quests* Instance() { return _instance.Get(); }
  static void ResetStatics() { _instance.Reset(); }

  platform::Ref<ReceiveQuests> receiveQuests;

  void Awake() override;
  void Start() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  static platform::Ref<Quests> _instance;
};

}  // namespace world
