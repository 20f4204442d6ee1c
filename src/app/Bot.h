#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/BotPlanner.h"
#include "platform/input/Touch.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"

namespace platform {
class Button;
class InputSystem;
}  // namespace platform
namespace ui {
class Popup;
}
namespace player {
class Joystick;
}

namespace app {

// Plays the game through pointer input only, as a finger would: each frame it reads the scene,
// decides on a gesture and feeds it, one pointer step per frame, into the input system. It never
// sets game state itself. It accepts the terms and closes the popups that stand between the
// player and the game (start, tutorial, pause) by tapping their buttons where they are drawn;
// in the town it walks to pallets, collects, delivers what is wanted (to townspeople and
// building sites), buys upgrades, pays for houses by standing in their zones, sells the rest and
// walks into entrances as the planner decides.
class Bot : public platform::EngineService {
 public:
  // How long a popup must have been on screen before the bot taps it (it shows with a fade).
  static constexpr float kReadTime = 0.6f;
  // The finale is worth a longer look before its button is tapped.
  static constexpr float kFinaleReadTime = 2.f;
  // A tap that did not close its popup is tried again after this long.
  static constexpr float kRetryTime = 1.0f;
  static constexpr const char* kCoins = "Assets/Currencies/Coins";

  explicit Bot(platform::Engine& engine);
  ~Bot() override;

  static Bot& Start(platform::Engine& engine);

  int taps() const { return _taps; }
  bool termsAccepted() const { return _termsAccepted; }
  int gamesStarted() const { return _gamesStarted; }
  // One line: what the bot did over the run.
  std::string Summary() const;

 private:
  struct Target {
    std::string method;  // the popup control's bound method the bot presses
    std::string what;    // progress line printed when it is pressed
  };

  void Feed();
  // One frame of walking the town towards the planner's goal.
  void PlayTown();
  // Asks the planner for the next goal (at most four times a second); false when there is none.
  bool PickGoal(float now, platform::Vec3 me);
  // Towards the goal, round places in the way, stepping aside when stuck; notes the arrival.
  void Walk(float now, platform::Vec3 me);
  // Counts what leaves the hands within reach of the goal while walking up to it.
  void NoteHandedOnApproach(platform::Vec3 me);
  void FinishGoal();
  // One progress line for each district found open.
  void ReportDistricts();
  // One progress line whenever the coin count has changed since the last one.
  void ReportCoins();
  void FindCoinsKey();
  std::int64_t FinalCoins() const;
  void PlanPopup(ui::Popup& popup);
  // Holds the finger on the joystick, pointed from the character towards `goal` (world x/z);
  // releases it within `arrival` metres of the goal. False when there is no joystick or character.
  bool Steer(platform::Vec3 goal, float arrival);
  void ReleaseFinger();
  platform::GameObject* FindCharacter();
  player::Joystick* FindJoystick();
  static Target TargetFor(const ui::Popup& popup);
  // The first active, interactable button under `popup` whose click calls `method`.
  static platform::Button* FindButton(ui::Popup& popup, const std::string& method);
  // Taps the button where it is drawn; false when it has no rectangle.
  bool TapButton(platform::Button* button, std::string done);
  void Tap(platform::Vec2 screen, std::string done);

  // Upgrades (BotUpgrades.cpp).
  // Standing in the upgrade zone: taps the goal item's buy button once the shop shows it, then
  // notes whether the level was bought.
  void ShopInZone(float now);
  // ", upgrades bought 3 (Speed 2, Agility 1)".
  std::string PurchasesText() const;

  // Houses and building sites (BotHouses.cpp).
  // After a Pay goal: the coins that went into the house, with its progress line.
  void NotePaid();
  // One progress line for each house bought and each site finished since the bot started.
  void ReportHouses();
  // Pallets opened and kinds of requests added by the districts' progress.
  void ReportUnfolding();
  // ", paid 400, houses bought 1, sites built 1".
  std::string HousesText() const;

  // The daily reward (BotDaily.cpp): on a start popup while the reward is offered, opens the
  // calendar (once per start popup); on the calendar, collects and then closes it. True when it tapped.
  bool PlanDaily(ui::Popup& popup);
  // Skins (BotSkins.cpp): with coins for a skin not yet open, opens the skins from the start
  // popup, chooses the cheapest such skin (swiping to its page) and buys it, then closes.
  bool PlanSkins(ui::Popup& popup);
  // In the town, with coins for a skin and no load in its hands: pauses and goes home, where the
  // start popup offers the skins (and the daily reward). Only once the tutorial is done (before,
  // home shows the tutorial's popup instead), and at most once a minute.
  bool GoHomeForSkins(float now);
  // After a tap on the skins' buy button: one progress line when the skin opened.
  void NoteSkinBought();
  // The cheapest skin not yet open whose price can be paid now; -1 when there is none.
  static int SkinToBuy();
  // ", daily rewards 1, skins bought 1 (Mint)".
  std::string MetaText() const;

  // Timed quests (BotQuests.cpp).
  // On the start popup or the quests popup: opens the quests once per run and whenever one is
  // finished, taps the collect button of each finished quest, then closes. False for other popups.
  bool PlanQuests(ui::Popup& popup, float now);
  // In the town: waits while the quests popup fades out; between goals, taps the HUD's quests
  // button when a quest waits to be collected (or the quests were not looked at yet). True while
  // it does either.
  bool VisitQuestsFromHud(float now);
  // After a collect tap: the quest's line once it is gone from the active ones.
  void NoteClaim();
  // ", quests claimed 2 (Deliver 20 items +30, Earn 100 coins +40)".
  std::string QuestsText() const;

  platform::InputSystem& _input;
  int _feederToken = 0;
  std::vector<platform::PointerEvent> _gesture;  // steps still to feed, one per frame
  std::string _gestureDone;                      // printed once the gesture is fed
  bool _fingerDown = false;
  platform::Vec2 _fingerAt{0.f};
  platform::Ref<ui::Popup> _seenPopup;
  float _seenAt = 0.f;
  float _tappedAt = -1.f;
  int _taps = 0;
  bool _termsAccepted = false;
  int _gamesStarted = 0;

  // PT_BOT_TRACE set: one line per goal and arrival, for working on the bot.
  bool _trace = false;
  platform::Ref<platform::GameObject> _character;
  platform::Ref<player::Joystick> _stick;
  BotPlanner _planner;
  BotGoal _goal;
  float _goalSince = 0.f;
  float _nextPlanAt = 0.f;
  float _arrivedAt = -1.f;
  int _carriedAtStart = 0;
  int _carriedAtArrival = 0;
  int _carriedWhileWalking = 0;
  int _handedOnApproach = 0;
  std::int64_t _coinsAtStart = 0;
  // Unsticking: where the character was at the last check, and a sidestep in progress.
  platform::Vec3 _checkedAt{0.f};
  float _checkedTime = 0.f;
  float _sidestepUntil = -1.f;
  platform::Vec3 _sidestepGoal{0.f};
  int _sidesteps = 0;
  int _collected = 0;
  int _delivered = 0;
  int _sold = 0;
  std::vector<int> _openDistricts;
  std::vector<std::string> _openPallets;
  std::vector<std::string> _askedKinds;
  std::int64_t _coins = -1;
  // Where the balance is saved, for the summary at exit (coins still flying count once they land).
  std::string _coinsKey;

  struct Purchase {
    std::string item;
    int count = 0;
  };
  std::vector<Purchase> _purchases;
  float _buyTappedAt = -1.f;
  int _levelBeforeTap = 0;
  std::int64_t _priceBeforeTap = 0;

  // Houses for sale and building sites of the town; those already open when first seen were
  // bought or built in an earlier run and do not count.
  struct Opening {
    platform::Ref<platform::GameObject> place;
    bool done = false;
  };
  std::vector<Opening> _houses;
  std::vector<Opening> _sites;
  std::int64_t _paid = 0;
  int _housesBought = 0;
  int _sitesBuilt = 0;

  // Daily reward and skins.
  platform::Ref<ui::Popup> _dailyAskedBy;  // the start popup the calendar was opened from
  platform::Ref<ui::Popup> _skinsAskedBy;  // the start popup the skins were opened from
  int _dailyCollected = 0;
  int _dailyTappedDay = 0;  // the calendar day a collect tap was for, until it is confirmed
  int _skinTapped = -1;     // the skin a buy tap was for, until it is confirmed
  int _skinBuyTaps = 0;
  std::vector<std::string> _skinsBought;
  bool _homeForSkins = false;
  float _skinTripAt = -1.f;

  bool _questsSeen = false;
  platform::Ref<ui::Popup> _questsPopup;  // the quests popup last seen, until it is destroyed
  float _questsVisitAt = -100.f;
  const void* _claimedRecord = nullptr;  // the quest whose collect button was tapped last
  std::string _claimedText;
  std::vector<std::string> _claims;

  // The timeline of milestones and the finale (BotTimeline.cpp).
  static constexpr const char* kTownCompletedKey = "Town.Completed";
  static constexpr const char* kTownCompleteContinueKey = "townComplete.continue";
  enum class TownState { Unknown, Open, Complete, CompleteBefore };
  struct Milestone {
    float at = 0.f;  // simulated seconds since the start (unscaled: a pause does not stop them)
    std::string what;
    std::int64_t earned = 0;  // coins earned by then: the total of the count's increases
  };
  // Notes `what` at the current game time with the coins earned so far.
  void NoteMilestone(std::string what);
  // Adds what the coin count rose by since the last look to the coins earned.
  void TrackEarnings();
  // Once the town is stored as completed: its progress line and milestone (once per run).
  void ReportTownComplete();
  // A popup holding the finale's continue button: taps it where it is drawn. False for others.
  bool PlanFinale(ui::Popup& popup);
  // "bot: timeline", then one line per milestone in time order.
  void PrintTimeline() const;
  // ", town complete" once it is, ", town complete before this run", or nothing.
  std::string TownText() const;
  std::vector<Milestone> _timeline;
  std::int64_t _earned = 0;
  std::int64_t _lastCoinCount = -1;
  bool _firstDeliveryNoted = false;
  TownState _townComplete = TownState::Unknown;
};

}  // namespace app
