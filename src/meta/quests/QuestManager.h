#pragma once
#include <memory>
#include <vector>

#include "meta/quests/QuestData.h"
#include "platform/scene/CallbackList.h"

namespace meta {

// A quest record with its place in the active list, as the removal and time-out events pass it.
struct QuestEvent {
  const QuestData* data = nullptr;
  int index = -1;
};

// The active timed quests, saved as "Quests.Count" and "Quests." + index; loaded on first use.
class QuestManager {
 public:
  static constexpr std::string_view kCountKey = "Quests.Count";
  static constexpr std::string_view kRecordPrefix = "Quests.";

  // The active records in order (records keep their address while they are active).
  static const std::vector<std::unique_ptr<QuestData>>& QuestsData();
  // Reads the stored list. A record that cannot be read (bad JSON, an unknown definition) is
  // skipped with a warning naming its key, and the readable rest is stored again in order.
  static void LoadQuests();
  static QuestData& GiveQuest(Quest* quest);
  // Advances every counted lifetime, removes the expired records (reported with their index
  // before removal) and saves.
  static void Tick(float dt);
  // `data` must be active.
  static void RemoveQuest(const QuestData* data);
  static void SaveQuestsData();

  static bool IsAutoSave();
  static void SetIsAutoSave(bool value);

  static platform::CallbackList<const QuestData*>& QuestReceived();
  static platform::CallbackList<QuestEvent>& QuestRemoved();
  static platform::CallbackList<QuestEvent>& CompletionTimeOut();
  static platform::CallbackList<>& AnyQuestDataChanged();

  static void ResetStatics();

 private:
  struct State;
  static State& S();
  static std::vector<std::unique_ptr<QuestData>>& List();
};

}  // namespace meta
