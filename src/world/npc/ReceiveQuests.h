#pragma once
#include <optional>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "world/npc/ReceiveQuest.h"

namespace world {

class NpcUnit;

// The world's pool of request templates from which townspeople draw their requests.
class ReceiveQuests : public platform::Behaviour {
  PT_REFLECT(world, ReceiveQuests)

 public:
  std::vector<Quests::ReceiveQuest> availableReceiveQuests;

  // Appends the template unless the pool already holds the same one.
  void AddAvailableReceiveQuest(const Quests::ReceiveQuest& recQuest);
  // A copy of a uniformly chosen template with its size drawn; none when the pool is empty.
  std::optional<Quests::ReceiveQuest> GetRandomAvailableReceiveQuest() const;
  void AddRandomReceiveQuestToNpcUnit(NpcUnit* npcUnit) const;

  void Start() override;
  void Fields(platform::FieldVisitor& v) override;
};

}  // namespace world
