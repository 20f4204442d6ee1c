/*
 * Collects the daily reward in steps spread over several PlanPopup calls: open the calendar from
 * the start popup, tap collect, then confirm and close. _dailyTappedDay carries the pending tap
 * from one call to the next.
 */
#include <cstdio>

#include "app/Bot.h"
#include "meta/daily/DailyReward.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/StartGamePopup.h"
#include "ui/daily/StickyFactorPopup.h"

namespace app {

bool Bot::TapButton(platform::Button* button, std::string done) {
  auto* rect = button ? dynamic_cast<platform::RectTransform*>(button->transform()) : nullptr;
  if (!rect) return false;
  Tap(rect->ScreenRect().center(), std::move(done));
  return true;
}

bool Bot::PlanDaily(ui::Popup& popup) {
  using meta::daily::DailyReward;
  if (dynamic_cast<ui::StickyFactorPopup*>(&popup)) {
    // The reward counts only once CanEarn has turned false after a collect tap; if it is still
    // true, the tap is simply tried again.
    if (_dailyTappedDay > 0 && !DailyReward::CanEarn()) {
      std::printf("bot: collected the daily reward, day %d\n", _dailyTappedDay);
      ++_dailyCollected;
      NoteMilestone("daily reward day " + std::to_string(_dailyTappedDay));
    }
    _dailyTappedDay = 0;
    platform::Button* button = FindButton(popup, "CollectButton");
    if (!DailyReward::CanEarn()) return TapButton(button, "closed the daily reward");
    const meta::daily::StickyFactorConfig* config = DailyReward::Config();
    const int day = config && config->Rewards ? config->Rewards->LastProductIndex() + 1 : 0;
    if (!TapButton(button, "")) return false;
    // Day 0, when there are no configured rewards, still taps but is not counted later.
    _dailyTappedDay = day;
    return true;
  }
  if (!dynamic_cast<ui::StartGamePopup*>(&popup) || _dailyAskedBy.Get() == &popup || !DailyReward::IsOffered())
    return false;
  if (!TapButton(FindButton(popup, "OpenStickyFactorPopup"), "opened the daily reward")) return false;
  // Remembered only after a successful tap, so a missing button is tried again.
  _dailyAskedBy = platform::Ref<ui::Popup>(&popup);
  return true;
}

}  // namespace app
