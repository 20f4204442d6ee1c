/*
 * Plays the game by pushing pointer events into the input system from a feeder callback. Each Feed
 * call first does the bookkeeping, then takes one path: it sends the next step of a queued tap,
 * deals with the top popup, or walks the town. In the town a goal goes through PickGoal, Walk and
 * FinishGoal, with _arrivedAt below zero until the character gets there. Taps go through the
 * _gesture queue, while joystick steering pushes its events directly. Both use the same finger, so
 * the joystick must be released before a tap is planned.
 */
#include "app/Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "meta/Currency.h"
#include "platform/data/Resources.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/input/GameInputs.h"
#include "player/input/Joystick.h"
#include "ui/GameScreen.h"
#include "ui/LicensePopup.h"
#include "ui/PausePopup.h"
#include "ui/StartGamePopup.h"
#include "ui/TownCompletePopup.h"
#include "world/stages/LevelStage.h"
#include "world/stages/World.h"

namespace app {

namespace {

// The finger the bot uses; a real finger would be 1 and up, the mouse 0.
constexpr int kFinger = 1;

float FlatDistance(platform::Vec3 a, platform::Vec3 b) { return glm::length(platform::Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

// A button that is not interactable is passed over, so the result can be null while the popup is
// still busy. PlanPopup then records no tap and looks again on the next call.
platform::Button* Bot::FindButton(ui::Popup& popup, const std::string& method) {
  for (platform::Button* button : InChildren<platform::Button>(*popup.gameObject())) {
    if (!button->IsInteractable()) continue;
    for (const auto& call : button->onClick.persistentCalls())
      if (call.method == method) return button;
  }
  return nullptr;
}

// Setting PT_BOT_TRACE to any value, even an empty one, turns tracing on. The feeder captures
// this, so the token is kept for the destructor to take it out again.
Bot::Bot(platform::Engine& engine)
    : _input(platform::InputSystem::Of(engine)), _trace(std::getenv("PT_BOT_TRACE") != nullptr), _planner(engine) {
  _feederToken = _input.AddFeeder([this] { Feed(); });
}

// The feeder goes first so that no Feed call can reach a bot being destroyed. ReportCoins runs
// before Summary because FinalCoins may fall back on the _coins it refreshes.
Bot::~Bot() {
  _input.RemoveFeeder(_feederToken);
  ReportCoins();  // coins still flying to the counter when the run ends count too
  PrintTimeline();
  std::printf("%s\n", Summary().c_str());
}

Bot& Bot::Start(platform::Engine& engine) {
  Bot& bot = engine.Service<Bot>();
  std::printf("bot: playing\n");
  return bot;
}

// A balance that was never read is -1, which the clamp turns into 0 for the printed line.
std::string Bot::Summary() const {
  return "bot: summary: taps " + std::to_string(_taps) + ", terms " + (_termsAccepted ? "accepted" : "not asked") +
         ", games started " + std::to_string(_gamesStarted) + ", collected " + std::to_string(_collected) +
         ", delivered " + std::to_string(_delivered) + ", sold " + std::to_string(_sold) + ", districts open " +
         std::to_string(_openDistricts.size()) + ", coins " + std::to_string(std::max<std::int64_t>(FinalCoins(), 0)) +
         PurchasesText() + HousesText() + MetaText() + QuestsText() + TownText();
}

// Feed compares two of these progress texts word for word to set _termsAccepted and count
// _gamesStarted, so change them in both places.
Bot::Target Bot::TargetFor(const ui::Popup& popup) {
  if (dynamic_cast<const ui::LicensePopup*>(&popup)) return {"Accept", "accepted the terms"};
  if (dynamic_cast<const ui::StartGamePopup*>(&popup) || dynamic_cast<const ui::TutorialPopup*>(&popup))
    return {"Close", "started the game"};
  if (dynamic_cast<const ui::PausePopup*>(&popup)) return {"Resume", "resumed the game"};
  if (dynamic_cast<const ui::TownCompletePopup*>(&popup)) return {"Close", "closed the town complete popup"};
  return {"Close", "closed a popup"};
}

void Bot::Feed() {
  FindCoinsKey();
  TrackEarnings();
  ReportTownComplete();
  // A queued tap outranks everything below: one step goes out per call, so Down and Up land in
  // separate calls and nothing new is planned in between.
  if (!_gesture.empty()) {
    _input.Push(_gesture.front());
    _gesture.erase(_gesture.begin());
    if (_gesture.empty() && !_gestureDone.empty()) {
      std::printf("bot: %s\n", _gestureDone.c_str());
      if (_gestureDone == "accepted the terms") _termsAccepted = true;
      if (_gestureDone == "started the game") ++_gamesStarted;
      _gestureDone.clear();
    }
    return;
  }
  ui::GameScreen* screen = ui::GameScreen::Instance();
  ui::Popup* popup = screen ? screen->TopPopup() : nullptr;
  if (popup && !popup->isClosed()) {
    // Lifts the joystick finger now. PlanPopup only queues its tap, so the Down follows in a later
    // call and the same finger is never pressed twice.
    ReleaseFinger();
    PlanPopup(*popup);
    return;
  }
  PlayTown();
}

void Bot::PlayTown() {
  const float now = platform::Time::time();
  platform::GameObject* character = FindCharacter();
  if (!character) return;
  const platform::Vec3 me = character->transform()->position();
  if (VisitQuestsFromHud(now)) return;
  ReportDistricts();
  ReportUnfolding();
  if (GoHomeForSkins(now)) return;
  // A goal whose place has been destroyed is replaced without FinishGoal, so nothing is counted
  // for it.
  if ((_goal.kind == BotGoal::Kind::None || !_goal.place) && !PickGoal(now, me)) return;

  if (_arrivedAt >= 0.f && _goal.kind == BotGoal::Kind::Upgrade) {
    ShopInZone(now);
    return;
  }
  if (_arrivedAt >= 0.f) {
    // Standing in the place's trigger while items still move; give up after a while.
    const float stayed = now - _arrivedAt;
    if ((stayed > 0.6f && !_planner.StillWorthStaying(_goal)) || stayed > _goal.maxStay) FinishGoal();
    return;
  }
  Walk(now, me);
}

bool Bot::PickGoal(float now, platform::Vec3 me) {
  // Nothing to do: look again a little later rather than read the whole scene every frame.
  if (now < _nextPlanAt) return false;
  _nextPlanAt = now + 0.25f;
  ReportHouses();
  // Next fills _goal in place. The values stored after it are the baselines that Walk, FinishGoal
  // and NotePaid subtract from, so they must be taken afresh for each goal.
  _planner.Next(_goal);
  _goalSince = now;
  _arrivedAt = -1.f;
  _checkedAt = me;
  _checkedTime = now;
  _carriedAtStart = _planner.CarriedCount();
  _carriedWhileWalking = _carriedAtStart;
  _handedOnApproach = 0;
  if (const meta::Currency* coins = platform::Resources::Load<meta::Currency>(kCoins)) _coinsAtStart = coins->Count();
  if (_goal.kind == BotGoal::Kind::None) {
    ReleaseFinger();
    return false;
  }
  if (_trace) std::printf("bot-trace: t=%.1f goal %s at %.1f,%.1f\n", now, _goal.what.c_str(), _goal.at.x, _goal.at.z);
  return true;
}

void Bot::Walk(float now, platform::Vec3 me) {
  NoteHandedOnApproach(me);
  // While a sidestep lasts, the stuck check and the arrival test are both skipped.
  if (now < _sidestepUntil) {
    Steer(_sidestepGoal, 0.1f);
    return;
  }
  // Check every second that the character gets anywhere; if not, step aside.
  if (now - _checkedTime > 1.f) {
    if (glm::length(me - _checkedAt) < 0.3f) {
      // The small offset keeps normalize from dividing by zero when the character stands exactly
      // on the goal's x and z.
      const platform::Vec3 way = glm::normalize(platform::Vec3(_goal.at.x - me.x, 0.f, _goal.at.z - me.z) + 1e-4f);
      // Turns the direction by a quarter and swaps sides on each attempt. With way (1, 0, 0) the
      // first sidestep aims 2 towards -z and 0.5 back, the second 2 towards +z and 0.5 back.
      const platform::Vec3 side = platform::Vec3(-way.z, 0.f, way.x) * ((_sidesteps++ % 2) ? 1.f : -1.f);
      _sidestepGoal = me + side * 2.f - way * 0.5f;
      _sidestepUntil = now + 0.7f;
    }
    _checkedAt = me;
    _checkedTime = now;
  }
  if (now - _goalSince > 30.f) {
    // Unreachable: think again.
    _goal.Clear();
    return;
  }
  // Via gives back the goal's own position when the way is clear; any other point is a detour.
  // Detours use arrival 0 so that the finger stays down while passing through them.
  const platform::Vec3 via = _planner.Via(me, _goal);
  if (via != _goal.at) {
    Steer(via, 0.f);
    return;
  }
  Steer(_goal.at, _goal.arrival);
  if (FlatDistance(me, _goal.at) <= _goal.arrival) {
    ReleaseFinger();
    _arrivedAt = now;
    // Taken after NoteHandedOnApproach has run for this frame, so an item is counted either on the
    // approach or at the place, not in both.
    _carriedAtArrival = _planner.CarriedCount();
    if (_trace)
      std::printf("bot-trace: t=%.1f arrived at %.1f,%.1f carrying %d\n", now, me.x, me.z, _planner.CarriedCount());
  }
}

void Bot::NoteHandedOnApproach(platform::Vec3 me) {
  // A place's trigger reaches past the arrival point, so items may leave the hands on the last
  // steps; further away, what leaves them was knocked off on the way.
  constexpr float kTriggerReach = 2.5f;
  const int carried = _planner.CarriedCount();
  // With an arrival of 0.5 the reach is 3: going from 5 items to 3 at distance 2 adds 2, while the
  // same loss at distance 6 adds nothing.
  if (carried < _carriedWhileWalking && FlatDistance(me, _goal.at) <= _goal.arrival + kTriggerReach)
    _handedOnApproach += _carriedWhileWalking - carried;
  // Updated even when the loss was not counted, otherwise items dropped far away would be credited
  // once the goal is near.
  _carriedWhileWalking = carried;
}

void Bot::ReportDistricts() {
  const world::World* town = world::World::Instance();
  if (!town || !town->GetIsWorldReady()) return;
  for (const auto& stage : town->levelStages) {
    if (!stage || !stage->GetIsUnlocked()) continue;
    const int id = stage->GetId();
    if (std::find(_openDistricts.begin(), _openDistricts.end(), id) != _openDistricts.end()) continue;
    _openDistricts.push_back(id);
    std::printf("bot: district %d open\n", id);
    NoteMilestone("district " + std::to_string(id) + " open");
  }
}

// Turns the baselines into totals and then clears the goal. Arriving with 4 items after handing
// over 2 on the approach, and leaving with 1, gives 2 + 3 = 5 handed over. NotePaid needs
// _goal.what, so Clear has to come last.
void Bot::FinishGoal() {
  const int carried = _planner.CarriedCount();
  // Handed over only what left the hands at the place: traffic may knock items off on the way.
  const int handed = _handedOnApproach + (_arrivedAt >= 0.f ? _carriedAtArrival - carried : 0);
  switch (_goal.kind) {
    case BotGoal::Kind::Collect:
      if (carried > _carriedAtStart) {
        _collected += carried - _carriedAtStart;
        std::printf("bot: collected %d (%s), carrying %d\n", carried - _carriedAtStart, _goal.what.c_str(), carried);
      }
      break;
    case BotGoal::Kind::Deliver:
    case BotGoal::Kind::Build:
      if (handed > 0) {
        _delivered += handed;
        std::printf("bot: delivered %d (%s)\n", handed, _goal.what.c_str());
        if (_goal.kind == BotGoal::Kind::Deliver && !_firstDeliveryNoted) {
          _firstDeliveryNoted = true;
          NoteMilestone("first delivery");
        }
      }
      break;
    case BotGoal::Kind::Sell:
      if (handed > 0) {
        _sold += handed;
        std::printf("bot: sold %d\n", handed);
      }
      break;
    case BotGoal::Kind::Pay:
      NotePaid();
      break;
    default:
      break;
  }
  ReportCoins();
  ReportHouses();
  _goal.Clear();
}

void Bot::ReportCoins() {
  // The coins of earlier sales have flown to the counter by the time the next trip ends.
  const meta::Currency* coins = platform::Resources::Load<meta::Currency>(kCoins);
  // _coins starts at -1, so the first balance is printed even when it is 0.
  if (!coins || coins->Count() == _coins) return;
  _coins = coins->Count();
  std::printf("bot: coins %lld\n", static_cast<long long>(_coins));
}

void Bot::FindCoinsKey() {
  if (!_coinsKey.empty()) return;
  if (const meta::Currency* coins = platform::Resources::Load<meta::Currency>(kCoins)) _coinsKey = coins->PrefsKey();
}

std::int64_t Bot::FinalCoins() const {
  // Reads the saved balance by key, so the currency asset is not needed here; without a key the
  // last reported count stands in.
  return _coinsKey.empty() ? _coins : platform::Prefs::GetInt64(_coinsKey, _coins);
}

// Uses unscaled time so that the waits still run out while the game is paused. A popup not seen
// before restarts the reading time and forgets the last tap. If it is tapped and stays open, the
// next try comes kRetryTime later.
void Bot::PlanPopup(ui::Popup& popup) {
  const float now = platform::Time::unscaledTime();
  if (_seenPopup.Get() != &popup) {
    _seenPopup = platform::Ref<ui::Popup>(&popup);
    _seenAt = now;
    _tappedAt = -1.f;
  }
  const bool finale = dynamic_cast<const ui::TownCompletePopup*>(&popup) != nullptr;
  if (now - _seenAt < (finale ? kFinaleReadTime : kReadTime)) return;
  if (_tappedAt >= 0.f && now - _tappedAt < kRetryTime) return;
  if (PlanFinale(popup) || PlanDaily(popup) || PlanSkins(popup)) {
    _tappedAt = now;
    return;
  }
  if (PlanQuests(popup, now)) return;
  const Target target = TargetFor(popup);
  platform::Button* button = FindButton(popup, target.method);
  if (!button) return;
  auto* rect = dynamic_cast<platform::RectTransform*>(button->transform());
  if (!rect) return;
  _tappedAt = now;
  Tap(rect->ScreenRect().center(), target.what);
}

// Replaces _gestureDone, so it relies on Feed planning only when the queue is empty. _taps also
// counts repeated tries.
void Bot::Tap(platform::Vec2 screen, std::string done) {
  _gesture.push_back({platform::PointerPhase::Down, kFinger, screen});
  _gesture.push_back({platform::PointerPhase::Up, kFinger, screen});
  _gestureDone = std::move(done);
  ++_taps;
}

bool Bot::Steer(platform::Vec3 goal, float arrival) {
  player::Joystick* stick = FindJoystick();
  platform::GameObject* character = FindCharacter();
  if (!stick || !stick->background || !character) {
    ReleaseFinger();
    return false;
  }
  const platform::Vec3 at = character->transform()->position();
  const platform::Vec2 towards(goal.x - at.x, goal.z - at.z);
  const float distance = glm::length(towards);
  if (distance <= arrival) {
    ReleaseFinger();
    return true;
  }
  // The joystick's x is world x and its y world z; ease off near the goal as a thumb would.
  const platform::Rect area = stick->background->ScreenRect();
  const platform::Vec2 centre = area.center();
  const float radius = 0.5f * std::min(area.width, area.height);
  // Full speed from afar, slower when close: distance 3 gives 2 and is capped at 0.9, 0.9 gives
  // 0.6, and 0.3 gives 0.2 and is raised to 0.35 so that the character keeps moving.
  const float deflection = std::clamp(distance / 1.5f, 0.35f, 0.9f);
  // The division is sound because a distance of zero has already returned above, arrival being at
  // least 0.
  const platform::Vec2 finger = centre + towards / distance * radius * deflection;
  if (!_fingerDown) {
    // The finger lands on the centre first and moves out on the next call, as a drag has to start
    // on the stick.
    _input.Push({platform::PointerPhase::Down, kFinger, centre});
    _fingerDown = true;
    _fingerAt = centre;
  } else if (finger != _fingerAt) {
    _input.Push({platform::PointerPhase::Move, kFinger, finger});
    _fingerAt = finger;
  }
  return true;
}

// Both are looked up once and kept while they live: scanning the scene every frame would cost
// more than the rest of the frame.
platform::GameObject* Bot::FindCharacter() {
  if (!_character) _character = platform::Ref<platform::GameObject>(platform::Engine::Current().FindWithTag("Player"));
  return _character.Get();
}

player::Joystick* Bot::FindJoystick() {
  // When no GameInputs exists yet, the reference stays empty and the next call searches again.
  if (!_stick) {
    Found<player::GameInputs> inputs(platform::Engine::Current());
    if (!inputs.empty()) _stick = inputs.front()->Joystick;
  }
  return _stick.Get();
}

void Bot::ReleaseFinger() {
  if (!_fingerDown) return;
  // Lifts at the last pushed position, so the release adds no movement of its own.
  _input.Push({platform::PointerPhase::Up, kFinger, _fingerAt});
  _fingerDown = false;
}

}  // namespace app
