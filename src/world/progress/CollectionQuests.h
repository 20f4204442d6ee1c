#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/CallbackList.h"
#include "platform/scene/RefCodec.h"
#include "utilities/Event.h"

namespace world {

class CollectionQuest;

// A set of collection quests that completes when every quest has counted enough items. Each item
// added to an already completed quest of a completed set reports the completion again.
class Stage : public platform::Behaviour {
  PT_REFLECT(world, Stage)

 public:
  std::vector<platform::Ref<CollectionQuest>> Quests;
  platform::CallbackList<> _onCompleted;
  bool IsCompleted = false;
  utilities::Event<> Completed;

  // Makes this set every quest's parent.
  void Init();
  // Takes the quests among the set's children, then Init.
  void Reset();
  // Raises Completed and the completed list when every quest is completed.
  void OnQuestCompleted();

  void Awake() override { Init(); }
  void Fields(platform::FieldVisitor& v) override;
};

// Counts items towards a goal; bound in data to whatever reports an item.
class CollectionQuest : public platform::Behaviour {
  PT_REFLECT(world, CollectionQuest)

 public:
  int Goal = 1;
  platform::Ref<Stage> Parent;

  bool IsCompleted() const { return _count >= Goal; }
  int Count() const { return _count; }
  void OnItemAdded();

  void Fields(platform::FieldVisitor& v) override;

 private:
  int _count = 0;
};

// Part of the same kit; hands nothing out.
class QuestGiver : public platform::Behaviour {
  PT_REFLECT(world, QuestGiver)

 public:
  void Give() {}
};

}  // namespace world
