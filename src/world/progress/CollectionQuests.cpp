/*
 * Counts items per quest and reports a set as completed once its quests have reached their goals.
 * Init gives each quest its Parent link, which OnItemAdded needs to pass a reached goal up to the
 * set; the set then checks its quests afresh.
 */
#include "world/progress/CollectionQuests.h"

#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"

namespace world {

void Stage::Init() {
  for (auto& quest : Quests)
    if (CollectionQuest* q = quest.Get()) q->Parent = platform::Ref<Stage>(this);
}

void Stage::Reset() {
  const std::vector<CollectionQuest*> found = gameObject()->GetComponentsInChildren<CollectionQuest>(true);
  Quests.clear();
  for (CollectionQuest* quest : found) Quests.emplace_back(quest);
  Init();
}

void Stage::OnQuestCompleted() {
  // A missing link counts for nothing; a set without a quest never completes.
  bool any = false;
  for (const auto& quest : Quests) {
    const CollectionQuest* q = quest.Get();
    if (!q) continue;
    if (!q->IsCompleted()) return;
    any = true;
  }
  if (!any) return;
  Completed.Invoke();
  _onCompleted.Invoke();
}

void Stage::Fields(platform::FieldVisitor& v) {
  v.Field("Quests", Quests);
  v.Field("_onCompleted", _onCompleted);
  v.Field("IsCompleted", IsCompleted);
}

void CollectionQuest::OnItemAdded() {
  ++_count;
  // With a Goal of 3 the first two items stop here and the third asks the set to check itself.
  if (_count < Goal) return;
  if (Stage* parent = Parent.Get()) parent->OnQuestCompleted();
}

void CollectionQuest::Fields(platform::FieldVisitor& v) {
  v.Field("Goal", Goal);
  v.Field("Parent", Parent);
  v.Field("_count", _count);
}

}  // namespace world
