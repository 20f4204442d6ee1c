#pragma once
#include <string>
#include <vector>

#include "meta/daily/StickyFactorConfig.h"
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/Popup.h"
#include "ui/daily/DailyRewardView.h"

namespace ui {

// The daily reward calendar: one view per day, earned days marked, and one button that collects
// this period's day ("Collect!") or, once it is collected, closes the window ("Close").
class StickyFactorPopup : public Popup {
  PT_REFLECT(ui, StickyFactorPopup)

 public:
  // The period check, then whether the reward may be collected.
  static bool CanShow();
  static bool CanEarn();

  // Bound to the button: collects when the reward may be collected, else closes.
  void CollectButton();
  void UpdateViews();

  const std::vector<platform::Ref<DailyRewardView>>& views() const { return _dailyRewardViews; }
  void OnEnable() override;
  void Fields(platform::FieldVisitor& v) override;
  bool ReopensKeptCopy() const override { return true; }

 protected:
  void OnAwake() override;
  void OnStart() override;

 private:
  void UpdateButton();

  std::vector<platform::Ref<DailyRewardView>> _dailyRewardViews;
  platform::Ref<platform::Text> _collectText;
  platform::Ref<platform::Image> _collectTextBg;
  platform::Color _canCollectColor = platform::Color::Yellow;
  platform::Color _collectedColor = platform::Color::White;
  // String table keys of the button's two texts.
  std::string _canCollectText = "daily.collect";
  std::string _collectedText = "daily.close";
  meta::daily::StickyFactorConfig* _config = nullptr;
};

}  // namespace ui
