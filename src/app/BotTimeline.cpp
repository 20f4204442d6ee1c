/*
 * Keeps the bot's record of milestones, each with its time and the coins earned up to then.
 * NoteMilestone updates the earnings before it stores an entry, and PrintTimeline writes the
 * entries out in order of time. ReportTownComplete follows the saved completion flag through
 * _townComplete, which TownText puts into words, and PlanFinale closes the popup of the finished
 * town.
 */
#include <algorithm>
#include <cstdio>

#include "app/Bot.h"
#include "meta/Currency.h"
#include "platform/data/Resources.h"
#include "platform/prefs/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/Popup.h"

namespace app {

void Bot::NoteMilestone(std::string what) {
  TrackEarnings();
  _timeline.push_back({platform::Time::unscaledTime(), std::move(what), _earned});
}

void Bot::TrackEarnings() {
  const meta::Currency* coins = platform::Resources::Load<meta::Currency>(kCoins);
  if (!coins) return;
  const std::int64_t count = coins->Count();
  // Only rises count, so spending takes nothing away: readings of 100, 150, 30 and 50 earn 50 + 20
  // = 70. The first reading only sets the baseline.
  if (_lastCoinCount >= 0 && count > _lastCoinCount) _earned += count - _lastCoinCount;
  _lastCoinCount = count;
}

void Bot::ReportTownComplete() {
  // Both complete states are final. Complete is reached only from Open, so the flag must have been
  // seen unset in this run.
  if (_townComplete != TownState::Unknown && _townComplete != TownState::Open) return;
  const bool complete = platform::Prefs::GetInt(kTownCompletedKey, 0) == 1;
  if (!complete) {
    _townComplete = TownState::Open;
    return;
  }
  if (_townComplete == TownState::Unknown) {
    // Finished in an earlier run: nothing new happens in this one.
    _townComplete = TownState::CompleteBefore;
    std::printf("bot: the town was complete before this run\n");
    return;
  }
  _townComplete = TownState::Complete;
  std::printf("bot: town complete at %.1f s\n", platform::Time::unscaledTime());
  NoteMilestone("town complete");
}

bool Bot::PlanFinale(ui::Popup& popup) {
  for (platform::Button* button : InChildren<platform::Button>(*popup.gameObject())) {
    if (!button->IsInteractable() || !button->gameObject()->activeInHierarchy()) continue;
    for (const platform::Text* text : InChildren<platform::Text>(*button->gameObject()))
      if (text->key == kTownCompleteContinueKey) return TapButton(button, "closed the town complete popup");
  }
  return false;
}

void Bot::PrintTimeline() const {
  std::vector<Milestone> sorted = _timeline;
  // A stable sort keeps milestones with the same time in the order they were noted.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Milestone& a, const Milestone& b) { return a.at < b.at; });
  // One write for the whole block, so that no log line lands inside it when both go to one file.
  std::string block = "bot: timeline\n";
  char line[512];
  for (const Milestone& m : sorted) {
    std::snprintf(line, sizeof line, "bot: at %.1f s: %s (earned %lld)\n", m.at, m.what.c_str(),
                  static_cast<long long>(m.earned));
    block += line;
  }
  // Pushes out earlier buffered text first, so the block starts with an empty buffer.
  std::fflush(stdout);
  std::fwrite(block.data(), 1, block.size(), stdout);
  std::fflush(stdout);
}

std::string Bot::TownText() const {
  if (_townComplete == TownState::Complete) return ", town complete";
  if (_townComplete == TownState::CompleteBefore) return ", town complete before this run";
  return "";
}

}  // namespace app
