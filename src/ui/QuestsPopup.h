#pragma once
#include "platform/scene/Ref.h"
#include "ui/Popup.h"
#include "ui/QuestViews.h"

namespace ui {

// The daily and weekly quests ("QuestsPopup", opened from the start popup). Creating it refills
// a section whose timer has run out.
class QuestsPopup : public Popup {
  PT_REFLECT(ui, QuestsPopup)

 public:
  static constexpr std::string_view kDailyTimerKey = "Meta.QuestsRefushTime.Daily";
  static constexpr std::string_view kWeeklyTimerKey = "Meta.QuestsRefushTime.Weekly";

  QuestsSection* Daily() const { return _dailySection.Get(); }
  QuestsSection* Weekly() const { return _weeklySection.Get(); }

  void Fields(platform::FieldVisitor& v) override;
  bool ReopensKeptCopy() const override { return true; }

 protected:
  void OnAwake() override;
  void OnStart() override;

 private:
  platform::Ref<QuestsSection> _dailySection;
  platform::Ref<QuestsSection> _weeklySection;
};

}  // namespace ui
