/*
 * Keeps the tally of house payments, houses bought and sites finished. NotePaid compares coin
 * counts around a Pay goal, while ReportHouses polls the town's places and reports each change
 * from closed to open once. PickGoal calls ReportHouses before it asks for a goal, so the starting
 * state is recorded before the bot walks anywhere.
 */
#include <cstdio>

#include "app/Bot.h"
#include "meta/Currency.h"
#include "platform/data/Resources.h"
#include "platform/time/Time.h"
#include "world/construction/ConstructableBuilding.h"
#include "world/houses/HouseBuyZoneTrigger.h"

namespace app {

void Bot::NotePaid() {
  const meta::Currency* coins = platform::Resources::Load<meta::Currency>(kCoins);
  // Starting the goal with 300 coins and ending with 180 means 120 paid; a balance that stayed
  // level or rose is ignored.
  const std::int64_t paid = coins ? _coinsAtStart - coins->Count() : 0;
  if (paid <= 0) return;
  _paid += paid;
  _planner.NoteHousePayment(paid);
  std::printf("bot: paid %lld (%s)\n", static_cast<long long>(paid), _goal.what.c_str());
}

void Bot::ReportHouses() {
  // Looked up once per town: its houses and sites are there from the start.
  if (_houses.empty() || !_houses.front().place) {
    // A dead first reference means the town was replaced, so both lists are rebuilt together.
    platform::Engine& engine = platform::Engine::Current();
    _houses.clear();
    _sites.clear();
    // Houses already unlocked start as done, which keeps them out of the count.
    for (world::HouseBuyZoneTrigger* zone : Found<world::HouseBuyZoneTrigger>(engine))
      if (world::House* house = zone->houseToUnlock.Get())
        _houses.push_back({platform::Ref<platform::GameObject>(house->gameObject()), !house->GetIsLocked()});
    for (world::ConstructableBuilding* site : Found<world::ConstructableBuilding>(engine))
      if (!site->isDestroyOnReceive)
        _sites.push_back({platform::Ref<platform::GameObject>(site->gameObject()), site->IsWorkDone()});
  }
  const float now = platform::Time::time();
  for (Opening& bought : _houses) {
    const world::House* house = bought.place ? bought.place->GetComponent<world::House>() : nullptr;
    if (bought.done || !house || house->GetIsLocked()) continue;
    // Set before reporting, so later polls skip this house.
    bought.done = true;
    ++_housesBought;
    std::printf("bot: bought %s at %.0f s\n", bought.place->name.c_str(), now);
    NoteMilestone("bought " + bought.place->name);
  }
  for (Opening& built : _sites) {
    const auto* site = built.place ? built.place->GetComponent<world::ConstructableBuilding>() : nullptr;
    if (built.done || !site || !site->IsWorkDone()) continue;
    built.done = true;
    ++_sitesBuilt;
    std::printf("bot: built %s at %.0f s\n", built.place->name.c_str(), now);
    NoteMilestone("built " + built.place->name);
  }
}

std::string Bot::HousesText() const {
  return ", paid " + std::to_string(_paid) + ", houses bought " + std::to_string(_housesBought) + ", sites built " +
         std::to_string(_sitesBuilt);
}

}  // namespace app
