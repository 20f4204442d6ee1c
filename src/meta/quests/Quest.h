#pragma once
#include <string>

#include "meta/IReward.h"
#include "meta/quests/CompleteTypes.h"
#include "meta/quests/LifeTimes.h"
#include "meta/tracking/TrackingVariable.h"
#include "platform/data/Poly.h"
#include "platform/scene/Object.h"

namespace meta {

// A quest definition (content/Assets/Quests/<Name>.json): the statistic it follows, how progress
// is measured, what collecting it pays and when it expires. HeaderKey names the string table's
// title text ("{0}" is the target); HeaderName is the title where the table has none.
class Quest : public platform::Object {
  PT_REFLECT(meta, Quest)

 public:
  std::string HeaderName;
  std::string HeaderKey;
  std::string Description;
  platform::Poly<ICompleteType> CompletionType;
  TrackingVariable AttachedVariable;
  platform::Poly<IReward> Reward;
  platform::Poly<ILifeTime> LifeTime;

  void Fields(platform::FieldVisitor& v) override {
    v.Field("HeaderName", HeaderName);
    v.Field("HeaderKey", HeaderKey);
    v.Field("Description", Description);
    v.Field("CompletionType", CompletionType);
    v.Field("AttachedVariable", AttachedVariable);
    v.Field("Reward", Reward);
    v.Field("LifeTime", LifeTime);
  }
};

}  // namespace meta
