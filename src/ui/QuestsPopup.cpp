/*
 * Connects the two quest sections to their config and timers when the popup awakes, before its
 * show effect is requested in Start.
 */
#include "ui/QuestsPopup.h"

#include "audio/SoundPlayer.h"
#include "meta/quests/QuestsConfig.h"
#include "platform/data/Resources.h"
#include "platform/log/Log.h"
#include "platform/scene/RefCodec.h"

namespace ui {

void QuestsPopup::Fields(platform::FieldVisitor& v) {
  Popup::Fields(v);
  v.Field("_dailySection", _dailySection);
  v.Field("_weeklySection", _weeklySection);
}

void QuestsPopup::OnAwake() {
  if (!platform::Resources::Load<meta::QuestsConfig>("Configs/QuestsConfig")) {
    platform::Log::Warning("QuestsPopup: Configs/QuestsConfig is missing; no quests to show");
    // The sections are left without Init, so their updates do nothing, and the popup still opens.
    return;
  }
  const auto* config = foundation::ObjectConfig::GetConfig<meta::QuestsConfig>();
  // Separate timer keys let the daily and weekly sections run out independently.
  if (QuestsSection* daily = _dailySection.Get()) daily->Init(std::string(kDailyTimerKey), config->DailyQuests);
  if (QuestsSection* weekly = _weeklySection.Get()) weekly->Init(std::string(kWeeklyTimerKey), config->WeeklyQuests);
}

void QuestsPopup::OnStart() { audio::SoundPlayer::PlaySoundFx("Click"); }

}  // namespace ui
