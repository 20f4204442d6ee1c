/*
 * Drives GameLogic in a loaded Session scene through the event bus and checks what it stores,
 * which popups it asks for and when. The fixture writes popup requests and EndGame as labels into
 * one list, so that both their order and their number can be compared, and keeps the levels passed
 * to PreparePlayer in another. A test calls LoadSession first, because that creates GameLogic and
 * fills the states pointer, then StartGame, and only then raises Win or Fail. Delays are passed
 * with frames of 0.02 s.
 */
#include "ui/GameLogic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "foundation/assets/GameEvents.h"
#include "foundation/events/EventKeys.h"
#include "foundation/events/EventManager.h"
#include "foundation/levels/LevelManager.h"
#include "foundation/prefs/PlayerStats.h"
#include "foundation/session/MainHandler.h"
#include "platform/data/Resources.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "support/SceneFixture.h"

using foundation::EventManager;
using foundation::GameStatesEM;
using foundation::LevelDataBase;
using foundation::LevelManager;
using foundation::MainEnumEvent;
using foundation::PopupsEnum;
using platform::Prefs;
using ui::GameLogic;

namespace {

LevelDataBase* Level(const char* name) {
  return platform::Resources::Load<LevelDataBase>(std::string("Assets/Levels/") + name);
}

// The Session scene without screens: the test plays the game screen's part by raising StartGame
// and recording the popup requests. The test GameConfig waits 1.5 s after a win, 3 s after a fail.
class GameLogicTest : public testing_support::SceneTest {
 protected:
  GameLogicTest() {
    ResetOwnStatics();
    Record(PopupsEnum::OpenStartGame, "start");
    Record(PopupsEnum::OpenLosePopup, "lose");
    Record(GameStatesEM::EndGame, "end");
    _subscriptions.Add(EventManager::Add<meta::CurrencyReward>(
        PopupsEnum::OpenWinPopup, foundation::TypedAction<meta::CurrencyReward>([this](meta::CurrencyReward r) {
          // The reward count becomes part of the label, so one comparison covers both the request
          // and its amount: 7 coins give "win:7".
          events.push_back("win:" + std::to_string(r.Count));
        })));
    _subscriptions.Add(EventManager::Add<LevelDataBase*>(
        MainEnumEvent::PreparePlayer,
        foundation::TypedAction<LevelDataBase*>([this](LevelDataBase* d) { prepared.push_back(d); })));
    coins = platform::Resources::Load<meta::Currency>("Assets/Currencies/Coins");
  }
  ~GameLogicTest() override { ResetOwnStatics(); }

  // Run before and after a test, since the level, GameLogic and MainHandler statics live longer
  // than the fixture and would carry one test's state into the next.
  static void ResetOwnStatics() {
    LevelManager::ResetStatics();
    GameLogic::ResetStatics();
    foundation::MainHandler::ResetStatics();
  }
  template <class E>
  void Record(E key, std::string label) {
    // The label is captured by value because the parameter is gone when Record returns, while the
    // handler runs much later.
    _subscriptions.Add(EventManager::Add(key, foundation::NoArgAction([this, label] { events.push_back(label); })));
  }
  // Loads the scene and runs the first frame, in which GameLogic prepares the first game.
  void LoadSession() {
    ASSERT_TRUE(platform::SceneManager::LoadScene("Session"));
    Frames(1);
    ASSERT_NE(GameLogic::Instance(), nullptr);
    states = GameLogic::Instance()->States.Get();
    ASSERT_NE(states, nullptr);
  }
  void StartGame() { EventManager::Invoke(GameStatesEM::StartGame); }

  std::vector<std::string> events;
  std::vector<LevelDataBase*> prepared;
  foundation::GameStateHandler* states = nullptr;
  meta::Currency* coins = nullptr;

 private:
  foundation::EventDisposal _subscriptions;
};

TEST_F(GameLogicTest, FirstFramePreparesTheFirstLevelAndAsksForTheStartPopup) {
  LoadSession();
  EXPECT_EQ(events, std::vector<std::string>{"start"});
  EXPECT_EQ(LevelManager::CurrentLevelData(), Level("Tutorial0"));
  // No level was built before the first one, so the player is handed null.
  EXPECT_EQ(prepared, std::vector<LevelDataBase*>{nullptr});
  EXPECT_EQ(Prefs::GetString("PlaysCount"), "1");
  EXPECT_EQ(Prefs::GetInt("ATTEMPT_COUNT_0"), 1);
  // Asking for the start popup does not start the game; the flag waits for the StartGame event.
  EXPECT_FALSE(states->IsStarted);
  StartGame();
  EXPECT_TRUE(states->IsStarted);
}

// Saved counters at the edge of their ranges: a restart and a win count on from a value that
// 32-bit counters would have wrapped, and the counters stop at the 64-bit limit.
TEST_F(GameLogicTest, CountersOfStartsAndWinsStopAtTheirLimit) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  struct Case {
    const char* name;
    std::int64_t saved;
    std::int64_t expected;
  } cases[] = {
      {"past the 32-bit range", std::numeric_limits<int>::max(), std::int64_t{std::numeric_limits<int>::max()} + 1},
      {"at the limit", kMax, kMax},
  };
  LoadSession();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written after the scene has loaded, because the first preparation has already counted a
    // start. The Restart below then adds exactly one to the saved value. The level stays at index
    // 0, hence the key ATTEMPT_COUNT_0.
    Prefs::SetInt64("ATTEMPT_COUNT_0", c.saved);
    Prefs::SetString("PlaysCount", std::to_string(c.saved));
    Prefs::SetString("WinsCount", std::to_string(c.saved));
    EventManager::Invoke(MainEnumEvent::Restart);
    EXPECT_EQ(Prefs::GetInt64("ATTEMPT_COUNT_0"), c.expected);
    EXPECT_EQ(Prefs::GetString("PlaysCount"), std::to_string(c.expected));
    StartGame();
    EventManager::Invoke(MainEnumEvent::Win);
    // Read without running a frame: the win is counted when the event arrives, not when the
    // delayed popup is asked for.
    EXPECT_EQ(Prefs::GetString("WinsCount"), std::to_string(c.expected));
    EXPECT_EQ(foundation::PlayerStats::WinsCount(), c.expected);
  }
}

TEST_F(GameLogicTest, WinTwiceWithinTheDelayAsksForOneWinPopupWithTheEarnings) {
  LoadSession();
  StartGame();
  // Added on top of the current balance after the start, so the expected reward is the 7 coins
  // gained during the game, whatever the balance was.
  coins->SetCount(coins->Count() + 7);
  events.clear();
  EventManager::Invoke(MainEnumEvent::Win);
  EventManager::Invoke(MainEnumEvent::Win);
  // The second Win adds no second "end", and further down no second "win:7" either.
  EXPECT_EQ(events, std::vector<std::string>{"end"});
  Frames(60, 0.02f);  // 1.2 s, still waiting
  EXPECT_EQ(events, std::vector<std::string>{"end"});
  // Brings the total to 90 frames, 1.8 s, past the 1.5 s wait.
  Frames(30, 0.02f);
  EXPECT_EQ(events, (std::vector<std::string>{"end", "win:7"}));
  EXPECT_EQ(foundation::PlayerStats::WinsCount(), 1.0);
  EXPECT_FALSE(states->IsStarted);
}

TEST_F(GameLogicTest, FailBeforeTheStartDoesNothing) {
  LoadSession();
  events.clear();
  EventManager::Invoke(MainEnumEvent::Fail);
  // 4 s, longer than the 3 s fail delay, so a request that was merely late would still be caught.
  Frames(200, 0.02f);
  EXPECT_TRUE(events.empty());

  StartGame();
  EventManager::Invoke(MainEnumEvent::Fail);
  // 3.2 s, just over the fail delay. The same event now has its effect because the game was
  // started.
  Frames(160, 0.02f);
  EXPECT_EQ(events, (std::vector<std::string>{"end", "lose"}));
}

TEST_F(GameLogicTest, RestartKeepsTheLevelAndNextLevelAdvances) {
  LoadSession();
  EventManager::Invoke(MainEnumEvent::Restart);
  EXPECT_EQ(Prefs::GetInt("LevelIndex"), 0);
  EXPECT_EQ(Prefs::GetInt("RealLevelIndex"), 0);
  EXPECT_EQ(LevelManager::CurrentLevelData(), Level("Tutorial0"));

  EventManager::Invoke(MainEnumEvent::NextLevel);
  EXPECT_EQ(Prefs::GetInt("LevelIndex"), 1);
  EXPECT_EQ(Prefs::GetInt("RealLevelIndex"), 1);
  EXPECT_EQ(LevelManager::CurrentLevelData(), Level("Tutorial1"));
  // Each preparation hands the player the level built before it, not the one it builds.
  EXPECT_EQ(prepared, (std::vector<LevelDataBase*>{nullptr, Level("Tutorial0"), Level("Tutorial0")}));
  // Three preparations in all: the load, the restart and the next level. Attempts are kept per
  // level instead, so the new level begins at 1.
  EXPECT_EQ(Prefs::GetString("PlaysCount"), "3");
  EXPECT_EQ(Prefs::GetInt("ATTEMPT_COUNT_1"), 1);
  // Looked at after a frame has run: three levels were built in turn, yet a single one may remain
  // under the root.
  Frames(1);
  EXPECT_EQ(engine().Find("LevelRoot")->transform()->children().size(), 1u);
}

TEST_F(GameLogicTest, PreparingClearsPauseAndStartedFlags) {
  LoadSession();
  StartGame();
  EventManager::Invoke(MainEnumEvent::Pause);
  EXPECT_TRUE(states->IsPaused);
  EventManager::Invoke(MainEnumEvent::Pause);
  EXPECT_FALSE(states->IsPaused);
  // Pause is a toggle. The third call leaves the game paused, so the restart has a set flag to
  // clear.
  EventManager::Invoke(MainEnumEvent::Pause);
  EventManager::Invoke(MainEnumEvent::Restart);
  EXPECT_FALSE(states->IsPaused);
  EXPECT_FALSE(states->IsStarted);
}

TEST_F(GameLogicTest, DestroyedDuringTheWaitAsksForNothing) {
  LoadSession();
  StartGame();
  events.clear();
  EventManager::Invoke(MainEnumEvent::Win);
  engine().Destroy(engine().Find("Game"));
  // 2.4 s, beyond the 1.5 s wait: a delayed request that outlived its object would have added a
  // "win" label by now.
  Frames(120, 0.02f);
  EXPECT_EQ(events, std::vector<std::string>{"end"});
}

TEST_F(GameLogicTest, GameStartIsPassedOnToTheAssetEvent) {
  auto* started = platform::Resources::Load<foundation::VoidEvent>("Assets/Events/GameStarted");
  ASSERT_NE(started, nullptr);
  LoadSession();
  struct Counter : foundation::IGameEventListener<foundation::Void> {
    int count = 0;
    void OnEventInvoked(foundation::Void) override { ++count; }
  } counter;
  started->RegisterListener(&counter);
  StartGame();
  // Raised to show that the asset event follows StartGame alone; the count must stay at 1.
  EventManager::Invoke(GameStatesEM::EndGame);
  // The listener is a local object, so it has to be taken off the event before the function
  // returns.
  started->UnregisterListener(&counter);
  EXPECT_EQ(counter.count, 1);
}

}  // namespace
