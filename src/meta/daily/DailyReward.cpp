/*
 * Runs the daily calendar from two stored values and one timer. RequestToResetBlocker opens a new
 * period once the timer has run out, and Collect closes it by buying the current day. The timer
 * and the can-earn flag are also cached in function-local statics, so stored values changed
 * elsewhere go unnoticed until ResetStatics.
 */
#include "meta/daily/DailyReward.h"

#include <memory>

#include "meta/shop/ShopHandler.h"
#include "platform/data/Resources.h"
#include "platform/prefs/Prefs.h"

namespace meta::daily {
namespace {
std::unique_ptr<RealTimeTimer>& TimerSlot() {
  static std::unique_ptr<RealTimeTimer> timer;
  return timer;
}
}  // namespace

StickyFactorConfig* DailyReward::Config() {
  // Resources::Load is silent about a missing file, unlike the config registry.
  if (!platform::Resources::Load<StickyFactorConfig>("Configs/StickyFactorConfig")) return nullptr;
  return foundation::ObjectConfig::GetConfig<StickyFactorConfig>();
}

RealTimeTimer* DailyReward::Timer() {
  auto& timer = TimerSlot();
  if (!timer) {
    // The delay is read once, when the timer is created; a later change of the configuration does
    // not reach an existing timer.
    const StickyFactorConfig* config = Config();
    timer = std::make_unique<RealTimeTimer>(std::string(kTimerKey),
                                            config ? config->DelayBetweenNextRewardInSeconds : 86400u);
  }
  return timer.get();
}

std::optional<bool>& DailyReward::CanEarnCache() {
  static std::optional<bool> cache;
  return cache;
}

bool DailyReward::CanEarn() {
  auto& cache = CanEarnCache();
  // With nothing stored the default is 1, so a new player can collect at once.
  if (!cache) cache = platform::Prefs::GetInt(kCanTakeKey, 1) == 1;
  return *cache;
}

void DailyReward::SetCanEarn(bool value) {
  CanEarnCache() = value;
  platform::Prefs::SetInt(kCanTakeKey, value ? 1 : 0);
}

int DailyReward::EarnedCount() { return platform::Prefs::GetInt(kEarnCountKey, 0); }

void DailyReward::RequestToResetBlocker() {
  RealTimeTimer* timer = Timer();
  if (!timer->IsTimeOut()) return;
  SetCanEarn(true);
  // The new period starts now, not at the old period's end, so several missed periods give one
  // collection.
  timer->ResetTimerToNow();
  const StickyFactorConfig* config = Config();
  const int days = config && config->Rewards ? config->Rewards->ProductCount() : 0;
  // Wrapping waits for the next period, so a finished calendar still shows its full count until
  // then. With 7 days, a count of 7 becomes 0 and a count of 3 stays.
  if (EarnedCount() >= days) platform::Prefs::SetInt(kEarnCountKey, 0);
}

bool DailyReward::CanShow() {
  RequestToResetBlocker();
  return CanEarn();
}

bool DailyReward::IsOffered() { return CanEarn() || Timer()->IsTimeOut(); }

bool DailyReward::Collect() {
  const StickyFactorConfig* config = Config();
  shop::MultiplyShopItem* calendar = config ? config->Rewards.get() : nullptr;
  if (!CanEarn() || !calendar) return false;
  // Read before the purchase, so the count follows the day that was bought even if buying moves
  // the index: index 2 stores 3.
  const int day = calendar->LastProductIndex();
  if (!shop::ShopHandler::TryBuy(calendar)) return false;
  SetCanEarn(false);
  platform::Prefs::SetInt(kEarnCountKey, day + 1);
  return true;
}

void DailyReward::ResetStatics() {
  TimerSlot().reset();
  CanEarnCache().reset();
}

}  // namespace meta::daily
