#pragma once
#include <string>

#include "meta/IReward.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ui {

// One day of the daily reward calendar: "Day N", what it gives (amount and icon) and a mark
// once it is earned.
class DailyRewardView : public platform::Behaviour {
  PT_REFLECT(ui, DailyRewardView)

 public:
  void UpdateView(meta::IReward* reward, int dayIndex, bool isEarned);

  bool isEarned() const { return _isEarned; }
  meta::IReward* reward() const { return _reward; }
  void Fields(platform::FieldVisitor& v) override;
  void OnReturnedToPool() override {
    _reward = nullptr;
    _isEarned = false;
  }

 private:
  platform::Ref<platform::Text> _dayText;
  // String table key of the day's format ("Day {0}"); without a table the English is used.
  std::string _dayTextFormat = "daily.day";
  platform::Ref<platform::Text> _header;
  platform::Ref<platform::Image> _icon;
  platform::Ref<platform::GameObject> _earnedToggle;
  meta::IReward* _reward = nullptr;
  bool _isEarned = false;
};

}  // namespace ui
