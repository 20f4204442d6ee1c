/*
 * Turns a reward of unknown kind into one small summary and draws the day's cell from it. Describe
 * walks the reward, going into chests, and UpdateView writes the header, icon and earned mark from
 * the result.
 */
#include "ui/daily/DailyRewardView.h"

#include "meta/ChestReward.h"
#include "meta/CurrencyReward.h"
#include "meta/UnlockSkin.h"
#include "platform/scene/RefCodec.h"
#include "platform/text/Localize.h"

namespace ui {
namespace {

struct RewardLook {
  std::int64_t coins = 0;
  platform::Sprite* icon = nullptr;
  bool skin = false;
};

// Adds to look rather than resetting it, so chest members accumulate: 50 and 30 coins give 80. A
// null or unknown reward leaves it unchanged.
void Describe(const meta::IReward* reward, RewardLook& look) {
  if (const auto* currency = dynamic_cast<const meta::CurrencyReward*>(reward)) {
    look.coins += currency->Count;
    // The first currency icon is kept, while a skin's icon below replaces whatever was set, so
    // skins win in a mixed chest.
    if (!look.icon && currency->currency) look.icon = currency->currency->ShopIcon();
  } else if (const auto* skin = dynamic_cast<const meta::UnlockSkin*>(reward)) {
    look.skin = true;
    if (skin->skinData) look.icon = skin->skinData->Icon.get();
  } else if (const auto* chest = dynamic_cast<const meta::ChestReward*>(reward)) {
    for (const auto& member : chest->Rewards) Describe(member.get(), look);
  }
}

// Replaces only the first "{0}"; a format without one gets the value appended after a space, so
// "Day" and "3" give "Day 3".
std::string Fill(std::string format, const std::string& value) {
  const std::size_t at = format.find("{0}");
  if (at == std::string::npos) return format + " " + value;
  return format.replace(at, 3, value);
}

}  // namespace

void DailyRewardView::Fields(platform::FieldVisitor& v) {
  v.Field("_dayText", _dayText);
  v.Field("_dayTextFormat", _dayTextFormat);
  v.Field("_header", _header);
  v.Field("_icon", _icon);
  v.Field("_earnedToggle", _earnedToggle);
}

void DailyRewardView::UpdateView(meta::IReward* reward, int dayIndex, bool isEarned) {
  _reward = reward;
  _isEarned = isEarned;
  if (platform::Text* day = _dayText.Get())
    day->SetText(Fill(platform::Localize(_dayTextFormat), std::to_string(dayIndex + 1)));
  RewardLook look;
  Describe(reward, look);
  if (platform::Text* header = _header.Get()) {
    // Zero coins leave the text empty, and the skin label then gets no leading space.
    std::string text = look.coins > 0 ? "+" + std::to_string(look.coins) : "";
    if (look.skin) text += (text.empty() ? "" : " ") + platform::Localize("daily.skin");
    header->SetText(text);
  }
  if (platform::Image* icon = _icon.Get()) icon->SetSprite(look.icon);
  if (platform::GameObject* earned = _earnedToggle.Get()) earned->SetActive(isEarned);
}

}  // namespace ui
