/*
 * Fills the daily reward calendar from the configured rewards and the earned count, and drives its
 * one button. OnAwake has to read the configuration before OnStart fills the views, because a null
 * configuration hides them. Progress is not stored here: each refresh and each press asks
 * DailyReward again.
 */
#include "ui/daily/StickyFactorPopup.h"

#include "audio/SoundPlayer.h"
#include "meta/daily/DailyReward.h"
#include "platform/scene/RefCodec.h"

namespace ui {

using meta::daily::DailyReward;

void StickyFactorPopup::Fields(platform::FieldVisitor& v) {
  Popup::Fields(v);
  v.Field("_dailyRewardViews", _dailyRewardViews);
  v.Field("_collectText", _collectText);
  v.Field("_collectTextBg", _collectTextBg);
  v.Field("_canCollectColor", _canCollectColor);
  v.Field("_collectedColor", _collectedColor);
  v.Field("_canCollectText", _canCollectText);
  v.Field("_collectedText", _collectedText);
}

bool StickyFactorPopup::CanShow() { return DailyReward::CanShow(); }
bool StickyFactorPopup::CanEarn() { return DailyReward::CanEarn(); }

void StickyFactorPopup::OnAwake() { _config = DailyReward::Config(); }

void StickyFactorPopup::OnEnable() {
  Popup::OnEnable();
  DailyReward::RequestToResetBlocker();
}

void StickyFactorPopup::OnStart() {
  DailyReward::RequestToResetBlocker();
  UpdateViews();
}

void StickyFactorPopup::UpdateViews() {
  // Without a configuration or a reward list the day count is 0, so every view is switched off.
  meta::shop::MultiplyShopItem* calendar = _config ? _config->Rewards.get() : nullptr;
  const int earned = DailyReward::EarnedCount();
  const int days = calendar ? calendar->ProductCount() : 0;
  for (std::size_t i = 0; i < _dailyRewardViews.size(); ++i) {
    DailyRewardView* view = _dailyRewardViews[i].Get();
    if (!view) continue;
    const int day = static_cast<int>(i);
    // Views past the configured days are hidden: with 7 views and 5 days, views 5 and 6 go
    // inactive.
    view->gameObject()->SetActive(day < days);
    // Days count from 0, so an earned count of 3 marks days 0, 1 and 2.
    if (day < days) view->UpdateView(calendar->Products[i].Reward(), day, day < earned);
  }
  UpdateButton();
}

void StickyFactorPopup::UpdateButton() {
  const bool can = DailyReward::CanEarn();
  if (platform::Text* text = _collectText.Get()) {
    text->key = can ? _canCollectText : _collectedText;
    text->text = can ? "Collect!" : "Close";
  }
  if (platform::Image* bg = _collectTextBg.Get()) bg->color = can ? _canCollectColor : _collectedColor;
}

void StickyFactorPopup::CollectButton() {
  if (isClosed()) return;
  if (!DailyReward::CanEarn()) {
    Close();
    return;
  }
  audio::SoundPlayer::PlaySoundFx("Click");
  DailyReward::Collect();
  // Runs after Collect so that the marks and the button show the new state.
  UpdateViews();
}

}  // namespace ui
