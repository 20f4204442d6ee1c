#pragma once
#include <cstdint>
#include <vector>

#include "foundation/config/ObjectConfig.h"
#include "meta/quests/Quest.h"
#include "platform/data/AssetRef.h"
#include "platform/data/FieldCodecs.h"

namespace meta {

// One section of quests: its pool, how often it refills and how many quests a refill gives.
struct QuestsTypeInfo {
  std::vector<platform::AssetRef<Quest>> Quests;
  std::uint32_t RefusedTimeSeconds = 86400;
  std::uint32_t AddedQuestCount = 0;

  bool Holds(const Quest* quest) const {
    for (const auto& q : Quests)
      if (q.get() == quest) return true;
    return false;
  }
  void Fields(platform::FieldVisitor& v) {
    v.Field("Quests", Quests);
    v.Field("RefusedTimeSeconds", RefusedTimeSeconds);
    v.Field("AddedQuestCount", AddedQuestCount);
  }
};

// The timed quests (content/Configs/QuestsConfig.json).
class QuestsConfig : public foundation::ObjectConfig {
  PT_REFLECT(meta, QuestsConfig)

 public:
  QuestsTypeInfo DailyQuests;
  QuestsTypeInfo WeeklyQuests;
  float UpdateQuestsTime = 0.9f;

  void Fields(platform::FieldVisitor& v) override {
    v.Field("DailyQuests", DailyQuests);
    v.Field("WeeklyQuests", WeeklyQuests);
    v.Field("UpdateQuestsTime", UpdateQuestsTime);
  }
};

}  // namespace meta
