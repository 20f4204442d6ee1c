/*
 * Takes the bot through the quests popup: it opens it from the start popup or the HUD, claims
 * finished quests and closes it. PlanQuests makes at most one tap per call, so a claim spans
 * calls: the tap stores the record, and a later NoteClaim counts it once the record has left the
 * manager's list. Both ways in share the time of the last visit and the flag that the quests have
 * been seen.
 */
#include <cstdio>

#include "app/Bot.h"
#include "meta/CurrencyReward.h"
#include "meta/quests/QuestManager.h"
#include "platform/text/Localize.h"
#include "platform/text/TextUtil.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/QuestViews.h"
#include "ui/QuestsButton.h"
#include "ui/QuestsPopup.h"
#include "ui/StartGamePopup.h"

namespace app {
namespace {

// A quest is looked at again at most this often (seconds).
constexpr float kQuestsVisitPeriod = 10.f;

bool AnyClaimable() {
  for (const auto& record : meta::QuestManager::QuestsData())
    if (record->IsCompleted()) return true;
  return false;
}

// Only compares addresses and never reads through `record`, so it can be asked about a record that
// no longer exists.
bool IsActive(const void* record) {
  for (const auto& r : meta::QuestManager::QuestsData())
    if (r.get() == record) return true;
  return false;
}

// The first active, interactable button at or under `root` whose click calls `method`.
platform::Button* ButtonCalling(platform::GameObject& root, const std::string& method) {
  for (platform::Button* button : InChildren<platform::Button>(root)) {
    if (!button->IsInteractable() || !button->gameObject()->activeInHierarchy()) continue;
    for (const auto& call : button->onClick.persistentCalls())
      if (call.method == method) return button;
  }
  return nullptr;
}

// Takes a null button as well, so the result of ButtonCalling can be passed straight in; on false
// `centre` is left unchanged.
bool CentreOf(platform::Button* button, platform::Vec2& centre) {
  auto* rect = button ? dynamic_cast<platform::RectTransform*>(button->transform()) : nullptr;
  if (!rect) return false;
  centre = rect->ScreenRect().center();
  return true;
}

// "Deliver 20 items +30".
std::string Describe(const meta::QuestData& record) {
  const meta::Quest& quest = *record.Scriptable();
  const std::string title = quest.HeaderKey.empty() ? quest.HeaderName : platform::Localize(quest.HeaderKey);
  const double target = quest.CompletionType ? quest.CompletionType->TargetScore() : 0.0;
  std::string text = platform::Format(title, static_cast<std::int64_t>(target));
  if (const auto* reward = dynamic_cast<const meta::CurrencyReward*>(quest.Reward.get()))
    text += " +" + std::to_string(reward->Count);
  return text;
}

}  // namespace

bool Bot::PlanQuests(ui::Popup& popup, float now) {
  platform::Vec2 centre;
  if (dynamic_cast<ui::StartGamePopup*>(&popup)) {
    // The first visit needs nothing to claim; later ones do. After a visit at 40 s the next comes
    // only past 50 s.
    const bool wanted = (!_questsSeen || AnyClaimable()) && now - _questsVisitAt > kQuestsVisitPeriod;
    if (!wanted || !CentreOf(ButtonCalling(*popup.gameObject(), "OpenQuestsPopup"), centre)) return false;
    _questsVisitAt = now;
    _tappedAt = now;
    Tap(centre, "opened the quests");
    return true;
  }
  if (!dynamic_cast<ui::QuestsPopup*>(&popup)) return false;
  _questsSeen = true;
  _questsPopup = platform::Ref<ui::Popup>(&popup);
  // Has to run before the loop below, which may overwrite the stored record with the next claim.
  NoteClaim();
  for (ui::QuestPresentor* row : InChildren<ui::QuestPresentor>(*popup.gameObject())) {
    const meta::QuestData* record = row->Data();
    // IsActive stands before IsCompleted so that a row still showing a removed record is skipped
    // without reading that record.
    if (!row->gameObject()->activeInHierarchy() || !record || !IsActive(record) || !record->IsCompleted()) continue;
    if (!CentreOf(ButtonCalling(*row->gameObject(), "EarnRewardButton"), centre)) continue;
    // Nothing is counted yet: if the tap has no effect, the record stays listed and the row is
    // tapped again on a later call.
    _claimedRecord = record;
    _claimedText = Describe(*record);
    _tappedAt = now;
    Tap(centre, "");
    return true;
  }
  // Reached only when no row has a reward button left to tap.
  if (!CentreOf(ButtonCalling(*popup.gameObject(), "Close"), centre)) return false;
  _tappedAt = now;
  Tap(centre, "closed the quests");
  return true;
}

bool Bot::VisitQuestsFromHud(float) {
  // The quests popup fades out above the joystick: a touch would land on it until it is gone.
  if (_questsPopup) {
    ReleaseFinger();
    return true;
  }
  const float now = platform::Time::unscaledTime();
  if (_goal.kind != BotGoal::Kind::None) return false;
  if (_gamesStarted == 0 || now - _questsVisitAt < kQuestsVisitPeriod || (_questsSeen && !AnyClaimable())) return false;
  Found<ui::QuestsButton> buttons(platform::Engine::Current());
  // Set before the button is looked up, so a missing button also waits out the period; PlanQuests
  // sets it only after finding one.
  _questsVisitAt = now;
  platform::Vec2 centre;
  if (buttons.empty() || !CentreOf(ButtonCalling(*buttons.front()->gameObject(), "Open"), centre)) return false;
  // The finger that steers the joystick has to be lifted before the tap.
  ReleaseFinger();
  Tap(centre, "opened the quests");
  return true;
}

void Bot::NoteClaim() {
  if (!_claimedRecord || IsActive(_claimedRecord)) return;
  std::printf("bot: claimed quest %s\n", _claimedText.c_str());
  _claims.push_back(_claimedText);
  NoteMilestone("claimed quest " + _claimedText);
  // Cleared so that the same claim is not counted again on the next call.
  _claimedRecord = nullptr;
}

// Two claims A and B give ", quests claimed 2 (A, B)"; with none the brackets are left out.
std::string Bot::QuestsText() const {
  std::string each;
  for (const std::string& claim : _claims) each += (each.empty() ? "" : ", ") + claim;
  return ", quests claimed " + std::to_string(_claims.size()) + (each.empty() ? "" : " (" + each + ")");
}

}  // namespace app
