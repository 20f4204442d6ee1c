/*
 * Keeps a pool of request templates and deals them out as copies. AddAvailableReceiveQuest turns
 * away repeats, while AddRandomReceiveQuestToNpcUnit draws through GetRandomAvailableReceiveQuest
 * and leaves a townsperson who already has a request alone.
 */
#include "world/npc/ReceiveQuests.h"

#include <algorithm>
#include <string>

#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "world/npc/NpcUnit.h"

namespace world {

void ReceiveQuests::Start() {
  platform::Log::Debug("available receive quests " + std::to_string(availableReceiveQuests.size()));
}

void ReceiveQuests::AddAvailableReceiveQuest(const Quests::ReceiveQuest& recQuest) {
  const bool held = std::any_of(availableReceiveQuests.begin(), availableReceiveQuests.end(),
                                [&](const Quests::ReceiveQuest& q) { return q.SameTemplateAs(recQuest); });
  if (!held) availableReceiveQuests.push_back(recQuest);
}

std::optional<Quests::ReceiveQuest> ReceiveQuests::GetRandomAvailableReceiveQuest() const {
  if (availableReceiveQuests.empty()) return std::nullopt;
  // The result indexes the vector unchecked, so this relies on Range leaving out its upper bound:
  // three templates give 0, 1 or 2.
  const int index = platform::Random::Range(0, static_cast<int>(availableReceiveQuests.size()));
  Quests::ReceiveQuest copy = availableReceiveQuests[static_cast<std::size_t>(index)].Clone();
  // The size is drawn on the clone, so two townspeople given the same template can be asked for
  // different amounts.
  copy.GenerateCurrentRequestsCount();
  return copy;
}

void ReceiveQuests::AddRandomReceiveQuestToNpcUnit(NpcUnit* npcUnit) const {
  if (!npcUnit) return;
  if (npcUnit->GetCurrentReceiveQuest()) {
    platform::Log::Debug("unit already have receive quest");
    return;
  }
  npcUnit->AddReceiveQuest(GetRandomAvailableReceiveQuest());
}

void ReceiveQuests::Fields(platform::FieldVisitor& v) { v.Field("availableReceiveQuests", availableReceiveQuests); }

}  // namespace world
