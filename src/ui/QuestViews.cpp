/*
 * Draws the quest rows and refills each section when its timer runs out. Control starts in
 * QuestsSection: Init sets the pool and timer, and SectionUpdate replaces expired quests, then
 * hands one record to each presenter, which passes values on to its progress bar and reward view.
 * Later changes come back through the quest manager's change event, which runs SectionUpdate
 * again. Views hold raw pointers to records kept in the manager's list, so a record must be
 * checked against that list before late use.
 */
#include "ui/QuestViews.h"

#include <cmath>

#include "audio/SoundPlayer.h"
#include "meta/CurrencyReward.h"
#include "meta/quests/QuestManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefCodec.h"
#include "platform/text/Localize.h"
#include "platform/text/TextUtil.h"
#include "platform/time/Clock.h"
#include "utilities/CollectionExtensions.h"

namespace ui {
namespace {
// The string table's text for `key`, or `fallback` when the key is empty.
const std::string& TextOf(const std::string& key, const std::string& fallback) {
  return key.empty() ? fallback : platform::Localize(key);
}

void SetText(platform::Text* text, std::string value) {
  if (!text) return;
  text->key.clear();
  text->text = std::move(value);
}
}  // namespace

void QuestProgressBar::UpdateView(double current, double target) {
  const bool reached = current >= target;
  if (platform::GameObject* completed = _completed.Get()) completed->SetActive(reached);
  // A target of zero or less shows a full bar instead of dividing by it; 3 of 12 fills 0.25.
  if (platform::Image* fill = _fill.Get()) fill->fillAmount = target > 0.0 ? static_cast<float>(current / target) : 1.f;
  // The completed mark and the fill are set on every call, but the text is rebuilt only when the
  // whole numbers differ from those last shown.
  if (!_shown.Changed(nullptr, static_cast<std::int64_t>(current), static_cast<std::int64_t>(target))) return;
  if (reached)
    SetText(_text.Get(), TextOf(_completedKey, _completedText));
  else
    SetText(_text.Get(), platform::Format(TextOf(_progressKey, _progressTextFormat), static_cast<std::int64_t>(current),
                                          static_cast<std::int64_t>(target)));
}

void QuestProgressBar::Fields(platform::FieldVisitor& v) {
  v.Field("_completed", _completed);
  v.Field("_text", _text);
  v.Field("_fill", _fill);
  v.Field("_completedText", _completedText);
  v.Field("_completedKey", _completedKey);
  v.Field("_progressTextFormat", _progressTextFormat);
  v.Field("_progressKey", _progressKey);
}

void RewardPresentor::UpdateView(const meta::IReward* reward) {
  // A null reward or one of another kind ends here, before the text or icon is touched.
  const auto* currency = dynamic_cast<const meta::CurrencyReward*>(reward);
  if (!currency) return;
  if (_shown.Changed(currency, currency->Count))
    SetText(_countText.Get(), platform::Format(countTextFormat, currency->Count));
  if (platform::Image* icon = _icon.Get(); icon && currency->currency && currency->currency->ShopIcon())
    icon->sprite = platform::AssetRef<platform::Sprite>(currency->currency->ShopIcon());
}

void RewardPresentor::Fields(platform::FieldVisitor& v) {
  v.Field("_countText", _countText);
  v.Field("_icon", _icon);
  v.Field("countTextFormat", countTextFormat);
}

void QuestPresentor::UpdateView(const meta::QuestData* data) {
  // Stored even when null, so an emptied row forgets its record and its button does nothing.
  _data = data;
  if (!data || !data->Scriptable()) return;
  const meta::Quest& quest = *data->Scriptable();
  const double target = quest.CompletionType ? quest.CompletionType->TargetScore() : 0.0;
  // The target is part of the check because the title may contain it as a format argument.
  if (_shownHeader.Changed(&quest, static_cast<std::int64_t>(target))) {
    const std::string& title = quest.HeaderKey.empty() ? quest.HeaderName : platform::Localize(quest.HeaderKey);
    SetText(_headerText.Get(), platform::Format(title, static_cast<std::int64_t>(target)));
  }
  // Value counts from the start value, so the bar's goal does too (a best value counted from the
  // best at the start would otherwise be compared with the start plus the target).
  if (QuestProgressBar* bar = _progressBar.Get())
    bar->UpdateView(std::floor(data->Value()), std::floor(data->EndValue() - data->StartValue()));
  if (RewardPresentor* reward = _rewardPresentor.Get()) reward->UpdateView(quest.Reward.get());
  if (platform::Image* image = _buttonImage.Get()) image->color = data->IsCompleted() ? _readyColor : _waitingColor;
}

void QuestPresentor::EarnRewardButton() {
  const meta::QuestData* data = _data;
  if (!data) return;
  const auto& active = meta::QuestManager::QuestsData();
  bool isActive = false;
  // Compares addresses only. The record may have left the list since the row was last updated, so
  // it must not be read until it is found here.
  for (const auto& record : active) isActive = isActive || record.get() == data;
  if (!isActive || !data->IsCompleted()) return;
  audio::SoundPlayer::PlaySoundFx("Click");
  // Cleared before the reward is paid, so another press arriving meanwhile finds no record and
  // cannot collect twice.
  _data = nullptr;
  // The reward is reached through the record, so it is taken before RemoveQuest drops that record.
  if (meta::IReward* reward = data->Scriptable()->Reward.get()) reward->TakeReward();
  meta::QuestManager::RemoveQuest(data);
}

void QuestPresentor::Fields(platform::FieldVisitor& v) {
  v.Field("_headerText", _headerText);
  v.Field("_progressBar", _progressBar);
  v.Field("_rewardPresentor", _rewardPresentor);
  v.Field("_buttonImage", _buttonImage);
  v.Field("_readyColor", _readyColor);
  v.Field("_waitingColor", _waitingColor);
}

void QuestsSectionHeader::SectionUpdate(meta::RealTimeTimer& timer, bool) {
  // An overdue timer counts as zero, so the text does not go negative.
  const std::int64_t remaining = std::max<std::int64_t>(timer.RemainingTicks(), 0);
  const std::int64_t hours = remaining / platform::Clock::TicksPerHour;
  // Whole minutes left after the hours, seconds dropped: 1 hour, 5 minutes and 40 seconds gives 1
  // and 5, shown as "1:05" in the default format. Hours do not wrap into days.
  const std::int64_t minutes = (remaining % platform::Clock::TicksPerHour) / platform::Clock::TicksPerMinute;
  if (!_shown.Changed(nullptr, hours, minutes)) return;
  const std::string minutesText = (minutes < 10 ? "0" : "") + std::to_string(minutes);
  SetText(_timeText.Get(), platform::Format(_sectionHeaderTextFormat, hours, minutesText));
}

void QuestsSectionHeader::Fields(platform::FieldVisitor& v) {
  v.Field("_timeText", _timeText);
  v.Field("_sectionHeaderTextFormat", _sectionHeaderTextFormat);
}

void QuestsSection::Init(std::string timerKey, const meta::QuestsTypeInfo& info) {
  // Only the address is kept, so the info must outlive its use by this section.
  _info = &info;
  _timer = std::make_unique<meta::RealTimeTimer>(std::move(timerKey), info.RefusedTimeSeconds);
  // On a first Init this runs before the listener is added, so the quests given and removed here
  // do not call back into the section.
  SectionUpdate();
  // A repeated Init replaces the timer and pool but keeps the existing listener, so one change
  // does not update the section twice.
  if (!_subscribed) {
    // Holds the section weakly: a popup destroyed before its window was ever shown leaves no
    // callback to a dead section.
    _listener = platform::Action<>([self = platform::Ref<QuestsSection>(this)] {
      if (QuestsSection* section = self.Get()) section->SectionUpdate();
    });
    meta::QuestManager::AnyQuestDataChanged().AddListener(_listener);
    _subscribed = true;
  }
}

void QuestsSection::SectionUpdate() {
  if (!_info || !_timer) return;
  bool received = false;
  if (_timer->IsTimeOut()) {
    // Restarted before the list changes: if removing or giving a quest raises the change event,
    // the nested update should find the timer running and not refill again.
    _timer->ResetTimerToNow();
    // Collected first and removed afterwards, since removing a record while walking the manager's
    // list would disturb the loop.
    std::vector<const meta::QuestData*> own;
    for (const auto& record : meta::QuestManager::QuestsData())
      if (_info->Holds(record->Scriptable())) own.push_back(record.get());
    for (const meta::QuestData* record : own) meta::QuestManager::RemoveQuest(record);
    std::size_t count = _info->AddedQuestCount;
    // Keeps the index below inside the pool: asking for 5 quests from a list of 3 gives 3.
    if (count > _info->Quests.size()) {
      platform::Log::Warning("массив квестов меньше чем количество добавляемых квестов");
      count = _info->Quests.size();
    }
    // Shuffling a list of pointers leaves the config's own order alone, and taking the first
    // entries picks no list entry twice. A null entry uses up its place without giving a quest.
    std::vector<meta::Quest*> pool;
    for (const auto& quest : _info->Quests) pool.push_back(quest.get());
    utilities::CollectionExtensions::Shuffle(pool);
    for (std::size_t i = 0; i < count; ++i)
      if (pool[i]) meta::QuestManager::GiveQuest(pool[i]);
    received = count > 0;
  }
  std::vector<const meta::QuestData*>& shown = _shownQuests;
  shown.clear();
  for (const auto& record : meta::QuestManager::QuestsData())
    if (_info->Holds(record->Scriptable())) shown.push_back(record.get());
  for (std::size_t i = 0; i < _presentors.size(); ++i) {
    QuestPresentor* presentor = _presentors[i].Get();
    if (!presentor) continue;
    // With 2 quests and 3 presenters the third is hidden and given null; quests beyond the last
    // presenter are not shown.
    const bool used = i < shown.size();
    if (presentor->gameObject()->activeSelf() != used) presentor->gameObject()->SetActive(used);
    presentor->UpdateView(used ? shown[i] : nullptr);
  }
  if (QuestsSectionHeader* header = _header.Get()) header->SectionUpdate(*_timer, received);
}

// Repeats the unsubscribing for a section that is destroyed without being disabled first; the flag
// makes a second call harmless.
void QuestsSection::OnDestroy() { OnDisable(); }

// Without pool and timer SectionUpdate returns at once, so a pooled section stays idle until Init
// runs again.
void QuestsSection::OnReturnedToPool() {
  _info = nullptr;
  _timer.reset();
}

void QuestsSection::OnDisable() {
  if (_subscribed) meta::QuestManager::AnyQuestDataChanged().RemoveListener(_listener);
  _subscribed = false;
}

void QuestsSection::Fields(platform::FieldVisitor& v) {
  v.Field("_header", _header);
  v.Field("_presentors", _presentors);
}

}  // namespace ui
