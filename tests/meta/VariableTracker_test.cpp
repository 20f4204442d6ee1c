/*
 * Tests the tracker that keeps a record per key, with its current value, maximum and the totals
 * added and reduced, in an integer and a float half. Changes arrive by direct calls, from a
 * tracked event or from components following currencies and events, and are saved as JSON under
 * "Analytics." and the key, at once unless auto-save is off. The tests therefore compare the
 * tracker's answer with the stored text. The last ones use a real preferences file, to show what
 * remains after a restart, a damaged record or a killed process.
 */
#include "meta/tracking/VariableTracker.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "foundation/events/EventManager.h"
#include "foundation/levels/LevelManager.h"
#include "meta/tracking/CurrencyTracker.h"
#include "meta/tracking/StatisticRaisers.h"
#include "meta/tracking/TrackVariableVisual.h"
#include "meta/tracking/TrackingVariable.h"
#include "meta/tracking/VariableRecordText.h"
#include "platform/data/JsonUtility.h"
#include "platform/data/Resources.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefs.h"
#include "platform/ui/Text.h"
#include "support/SceneFixture.h"

namespace meta_test {
namespace {

using meta::VariableData;
using meta::VariableTracker;
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

class VariableTrackerTest : public testing_support::SceneTest {
 protected:
  // Parses the saved text directly, so it shows what reached the preferences rather than what the
  // tracker holds in memory.
  static VariableData Stored(const std::string& key) {
    return platform::JsonUtility::FromJson<VariableData>(platform::Prefs::GetString("Analytics." + key), key);
  }
};

// A new record starts at 0, and each change goes to one total by its sign: updating to 5 and then
// 3 adds 5 and reduces 2, with a maximum of 5. Values and totals stop at the limits instead of
// wrapping. Going from 0 to kMin is a drop one larger than kMax, so the reduced total holds kMax;
// in the last case the maximum stays at the initial 0.
TEST_F(VariableTrackerTest, IntegerChangesKeepCurrentMaximumAndBothTotals) {
  struct Step {
    bool add;  // AddValue, else UpdateValue
    std::int64_t value;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::int64_t current, max, added, reduced;
  } cases[] = {
      {"update to 5, then to 3", {{false, 5}, {false, 3}}, 3, 5, 5, 2},
      {"add -4 to 10", {{false, 10}, {true, -4}}, 6, 10, 10, 4},
      {"adds past the limit stop there", {{false, kMax - 1}, {true, 5}, {true, 5}}, kMax, kMax, kMax, 0},
      {"an update from the lowest to the highest value", {{false, kMin}, {false, kMax}}, kMax, kMax, kMax, kMax},
      {"the lowest add on the lowest value", {{false, kMin}, {true, kMin}}, kMin, 0, 0, kMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case uses its name as the key and so begins with a fresh record.
    const std::string key = c.name;
    for (const Step& s : c.steps)
      s.add ? VariableTracker::AddValue(key, s.value) : VariableTracker::UpdateValue(key, s.value);
    VariableData data;
    ASSERT_TRUE(VariableTracker::TryGetData(key, data));
    EXPECT_EQ(data.CurrentIntValue, c.current);
    EXPECT_EQ(data.MaxIntValue, c.max);
    EXPECT_EQ(data.AddIntValue, c.added);
    EXPECT_EQ(data.ReducedIntValue, c.reduced);
    // Compares the saved copy too, since a correct value in memory does not show that it was
    // written.
    const VariableData stored = Stored(key);
    EXPECT_EQ(stored.CurrentIntValue, c.current);
    EXPECT_EQ(stored.ReducedIntValue, c.reduced);
  }
}

// The last write decides the type, while each half keeps its own numbers. The float half starts at
// 0 although the integer half holds 7: updating to 1.5 adds 1.5, and going down to 1.0 reduces
// 0.5.
TEST_F(VariableTrackerTest, FloatChangesLeaveTheIntegerHalfAlone) {
  VariableTracker::UpdateValue("Load", std::int64_t{7});
  VariableTracker::UpdateValue("Load", 1.5f);
  VariableTracker::UpdateValue("Load", 1.0f);
  VariableData data = VariableTracker::GetData("Load");
  EXPECT_EQ(data.Type, meta::TrackingVariableType::Float);
  EXPECT_FLOAT_EQ(data.ReducedFloatValue, 0.5f);
  EXPECT_FLOAT_EQ(data.AddFloatValue, 1.5f);
  EXPECT_FLOAT_EQ(data.MaxFloatValue, 1.5f);
  EXPECT_EQ(data.CurrentIntValue, 7);
  EXPECT_DOUBLE_EQ(data.CurrentValue(), 1.0);
  // CurrentValue chooses the half by Type, so a number that names neither half must throw rather
  // than fall back to one of them.
  data.Type = static_cast<meta::TrackingVariableType>(2);
  EXPECT_THROW(data.CurrentValue(), std::out_of_range);
}

// TryGetData reports a missing key without storing anything, while GetData on a TrackingVariable
// creates the record and saves it immediately.
TEST_F(VariableTrackerTest, LookingUpCreatesNothingButAQuestsVariableStoresAFreshRecord) {
  VariableData data;
  EXPECT_FALSE(VariableTracker::TryGetData("Level Passed", data));
  EXPECT_FALSE(platform::Prefs::HasKey("Analytics.Level Passed"));
  meta::TrackingVariable{"Level Passed"}.GetData();
  // Pins the exact saved text: the order of the fields, the numeric type, and zero floats written
  // as 0.0.
  EXPECT_EQ(platform::Prefs::GetString("Analytics.Level Passed"),
            "{\"Key\":\"Level Passed\",\"Type\":0,\"MaxIntValue\":0,\"CurrentIntValue\":0,\"AddIntValue\":0,"
            "\"ReducedIntValue\":0,\"MaxFloatValue\":0.0,\"CurrentFloatValue\":0.0,\"AddFloatValue\":0.0,"
            "\"ReducedFloatValue\":0.0}");
  EXPECT_TRUE(VariableTracker::TryGetData("Level Passed", data));
}

// StartTrack sets the record to the given value and then follows the event. A key can be tracked
// once at a time; after EndTrack it is free again.
TEST_F(VariableTrackerTest, TrackingFollowsTheEventUntilEndedAndRefusesDoubles) {
  platform::CallbackList<int> changed;
  VariableTracker::StartTrack("Score", std::int64_t{2}, changed);
  changed.Invoke(9);
  EXPECT_EQ(VariableTracker::GetData("Score").CurrentIntValue, 9);
  // Caught by hand rather than with EXPECT_THROW, because the message must name the key.
  try {
    VariableTracker::StartTrack("Score", std::int64_t{0}, changed);
    ADD_FAILURE() << "a second StartTrack was accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "key Score already added");
  }
  // The refused call must not leave a second listener on the event.
  EXPECT_EQ(changed.ListenerCount(), 1u);
  VariableTracker::EndTrack("Score");
  changed.Invoke(1);
  EXPECT_EQ(VariableTracker::GetData("Score").CurrentIntValue, 9);
  try {
    VariableTracker::EndTrack("Score");
    ADD_FAILURE() << "EndTrack of an untracked key was accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "key Score not found");
  }
  VariableTracker::StartTrack("Score", std::int64_t{4}, changed);
  // Tracking again sets the record to the new start value, 4, in place of the 9 it held.
  EXPECT_EQ(VariableTracker::GetData("Score").CurrentIntValue, 4);
  VariableTracker::EndTrack("Score");  // before the event goes
}

// With auto-save off, a change is visible through the tracker at once but has no key in the
// preferences until SaveAllDirty writes it.
TEST_F(VariableTrackerTest, WithoutAutoSaveChangesWaitForSaveAllDirty) {
  VariableTracker::SetIsAutoSave(false);
  VariableTracker::AddValue("Delivered Items", std::int64_t{3});
  VariableData data;
  ASSERT_TRUE(VariableTracker::TryGetData("Delivered Items", data));
  EXPECT_EQ(data.AddIntValue, 3);
  EXPECT_FALSE(platform::Prefs::HasKey("Analytics.Delivered Items"));
  VariableTracker::SaveAllDirty();
  EXPECT_EQ(Stored("Delivered Items").AddIntValue, 3);
}

// Saved records are written by hand into a kept text: the text is the JSON writer's and reads back
// as the same record, for awkward keys and for the float values the writer prints its own way.
TEST_F(VariableTrackerTest, ASavedRecordIsTheJsonWritersTextAndReadsBackEqual) {
  struct Case {
    const char* name;
    VariableData data;
  };
  // The arguments follow the order of the integer fields in the saved text: maximum, current,
  // added, reduced. The float helper below keeps the same order and sets the type as well.
  const auto ints = [](std::string key, std::int64_t max, std::int64_t current, std::int64_t add,
                       std::int64_t reduced) {
    VariableData d;
    d.Key = std::move(key);
    d.MaxIntValue = max;
    d.CurrentIntValue = current;
    d.AddIntValue = add;
    d.ReducedIntValue = reduced;
    return d;
  };
  const auto floats = [](std::string key, float max, float current, float add, float reduced) {
    VariableData d;
    d.Key = std::move(key);
    d.Type = meta::TrackingVariableType::Float;
    d.MaxFloatValue = max;
    d.CurrentFloatValue = current;
    d.AddFloatValue = add;
    d.ReducedFloatValue = reduced;
    return d;
  };
  // The values need not form a possible history, as only the text matters. The keys cover escaping
  // and multi-byte characters. The floats cover both sides of the switch between plain and
  // exponent notation, numbers near the largest float, negative zero, and values so small that
  // they are subnormal.
  const Case cases[] = {
      {"zeros", ints("Level Passed", 0, 0, 0, 0)},
      {"the integer limits", ints("Currency.Coins", kMax, kMin, kMax, 1)},
      {"a key with quotes, a backslash and control characters", ints("a \"b\" \\ \n\t\x01\x1f", 1, 2, 3, 4)},
      {"a key in Cyrillic", ints("\xd0\x9c\xd0\xbe\xd0\xbd\xd0\xb5\xd1\x82\xd1\x8b", 5, 5, 5, 0)},
      {"an empty key", ints("", 0, 0, 0, 0)},
      {"fractions", floats("Distance", 0.1f, -2.5f, 1e-7f, 123.456f)},
      {"whole and huge floats", floats("Time", 1e20f, 3.4e38f, 16777216.f, -0.f)},
      {"floats at the edges of the plain layout", floats("Edges", 1e-4f, 9.9e-5f, 1e15f, 1e16f)},
      {"tiny and negative floats", floats("Small", 1e-38f, -1e-45f, -123456.789f, 0.5f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Begins with longer text, so a writer that overwrote in place or appended would leave some of
    // it behind.
    std::string text = "kept text of an earlier record, longer than this one";
    VariableData data = c.data;
    meta::WriteRecordText(data, text);
    EXPECT_EQ(text, platform::JsonUtility::ToJson(data));
    VariableData back = platform::JsonUtility::FromJson<VariableData>(text, c.name);
    // Comparing the two texts covers every field at once and shows that nothing was lost on the
    // way back.
    EXPECT_EQ(platform::JsonUtility::ToJson(back), platform::JsonUtility::ToJson(data));
  }
}

// Every change is saved at once, in the text the JSON writer gives for the record as it is then.
TEST_F(VariableTrackerTest, EveryChangeIsStoredAsItsCurrentRecord) {
  VariableTracker::UpdateValue("Delivered Items", std::int64_t{7});
  VariableTracker::AddValue("Delivered Items", std::int64_t{-2});
  VariableTracker::UpdateValue("Distance", 2.5f);
  VariableTracker::AddValue("Distance", 0.25f);
  for (const char* key : {"Delivered Items", "Distance"}) {
    SCOPED_TRACE(key);
    VariableData data = VariableTracker::GetData(key);
    EXPECT_EQ(platform::Prefs::GetString(std::string("Analytics.") + key), platform::JsonUtility::ToJson(data));
  }
  // 7 and then -2 leave 5 with 2 reduced; 2.5 and 0.25 add up to 2.75.
  EXPECT_EQ(Stored("Delivered Items").CurrentIntValue, 5);
  EXPECT_EQ(Stored("Delivered Items").ReducedIntValue, 2);
  EXPECT_FLOAT_EQ(Stored("Distance").CurrentFloatValue, 2.75f);
}

// The connection is made before a manager exists. Once one has run a frame its level index is
// tracked under "Level Passed", and deactivating its object ends the tracking, which leaves the
// key free for another StartTrack.
TEST_F(VariableTrackerTest, TheLevelManagerFollowsTheLevelIndexUnderLevelPassed) {
  VariableTracker::ConnectLevelTracking();
  platform::GameObject* go = engine().CreateGameObject("Levels");
  go->AddComponent<foundation::LevelManager>();
  Frames(1);
  EXPECT_TRUE(VariableTracker::IsTracked("Level Passed"));
  foundation::LevelManager::LevelIndexChanged().Invoke(3);
  EXPECT_EQ(VariableTracker::GetData("Level Passed").MaxIntValue, 3);
  go->SetActive(false);
  EXPECT_FALSE(VariableTracker::IsTracked("Level Passed"));
}

TEST_F(VariableTrackerTest, ComponentsRaiseCountAndFollowCurrencies) {
  auto* coins = platform::Resources::Load<meta::Currency>("Assets/Currencies/Coins");
  ASSERT_NE(coins, nullptr);
  coins->SetCount(10);
  platform::GameObject* go = engine().CreateGameObject("Statistics");
  go->SetActive(false);  // configured before it wakes, as a scene file does
  auto* tracker = go->AddComponent<meta::CurrencyTracker>();
  tracker->KeyPrefix = "Currency.";
  // The record's key is the prefix followed by the currency's name, here "Currency.Coins".
  tracker->Entries.push_back({platform::AssetRef<meta::Currency>(coins), false, ""});
  auto* counter = go->AddComponent<meta::StatisticCounter>();
  counter->_key = "Delivered Items";
  auto* events = go->AddComponent<meta::StatisticEventCounter>();
  events->_key = "Districts Opened";
  events->_eventKeys = {"Stage_Unlocked_2", "Stage_Unlocked_3"};
  go->SetActive(true);
  Frames(1);
  // Enabling the tracker records the coins already held, without waiting for a change.
  EXPECT_EQ(VariableTracker::GetData("Currency.Coins").CurrentIntValue, 10);
  coins->AddCount(15);
  coins->AddCount(-5);
  counter->Raise();
  counter->Raise();
  foundation::EventManager::Invoke("Stage_Unlocked_3");
  // This event is not in the counter's list, so of the two raised here one is counted.
  foundation::EventManager::Invoke("Stage_Unlocked_9");
  const VariableData earned = VariableTracker::GetData("Currency.Coins");
  // The 10 coins held at the start count as added: 10 + 15 gives 25, less 5 leaves 20.
  EXPECT_EQ(earned.CurrentIntValue, 20);
  EXPECT_EQ(earned.AddIntValue, 25);
  EXPECT_EQ(earned.ReducedIntValue, 5);
  EXPECT_EQ(VariableTracker::GetData("Delivered Items").AddIntValue, 2);
  EXPECT_EQ(VariableTracker::GetData("Districts Opened").AddIntValue, 1);
  // Inactive components stop listening, so neither the 100 coins nor a listed event changes a
  // record.
  go->SetActive(false);
  coins->AddCount(100);
  foundation::EventManager::Invoke("Stage_Unlocked_2");
  EXPECT_EQ(VariableTracker::GetData("Currency.Coins").CurrentIntValue, 20);
  EXPECT_EQ(VariableTracker::GetData("Districts Opened").AddIntValue, 1);
}

TEST_F(VariableTrackerTest, TheDebugViewShowsItsOwnStatisticOnly) {
  platform::GameObject* go = engine().CreateGameObject("Debug");
  go->SetActive(false);
  auto* text = go->AddComponent<platform::Text>();
  auto* view = go->AddComponent<meta::TrackVariableVisual>();
  view->Variable.Key = "Delivered Items";
  view->text = platform::Ref<platform::Text>(text);
  go->SetActive(true);
  Frames(1);
  // No record exists yet for the view's key when it wakes, so it reports that instead of showing
  // numbers.
  EXPECT_TRUE(log.Contains(platform::LogLevel::Debug, "data not found!"));
  VariableTracker::AddValue("Delivered Items", std::int64_t{4});
  VariableTracker::AddValue("Delivered Items", std::int64_t{-1});
  VariableTracker::AddValue("Houses Opened", std::int64_t{9});
  // 4 and then -1 give a current value of 3, with maximum and sum still at 4. The 9 raised under
  // another key must not appear.
  EXPECT_EQ(text->text, "current:3 \nmax:4 \nall sum:4");
}

// Statistics in the real preferences file of a private data folder.
class SavedStatisticsTest : public VariableTrackerTest {
 protected:
  SavedStatisticsTest() {
    // The process id and the test's name make the folder unique, so test runs at the same time do
    // not share a file. Anything left from an earlier run is removed before opening.
    dir = std::filesystem::temp_directory_path() / ("pt-stats-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    Reopen();
  }
  ~SavedStatisticsTest() override {
    // The preferences let go of their file before its folder is deleted.
    platform::Prefs::Reset();
    std::filesystem::remove_all(dir);
  }
  // What a new run of the program sees: every value from the file, nothing from memory.
  void Reopen() {
    // Both the preferences and the tracker's records are dropped before the file is opened; a
    // record left in memory would hide what was really saved.
    platform::Prefs::Reset();
    VariableTracker::ResetStatics();
    platform::Prefs::Use(platform::SqlitePrefs::Open(dir));
  }
  std::filesystem::path dir;
};

TEST_F(SavedStatisticsTest, StatisticsSurviveARestartAndABadRecordCostsOnlyItself) {
  VariableTracker::AddValue("Delivered Items", std::int64_t{12});
  VariableTracker::UpdateValue("Currency.Coins", std::int64_t{40});
  VariableTracker::AddValue("Houses Opened", std::int64_t{1});
  // Written past the tracker: one record is cut off in the middle, the other is complete JSON with
  // an unknown type. The tracker still remembers a good "Houses Opened", so the damage shows only
  // after Reopen.
  platform::Prefs::SetString("Analytics.Houses Opened", "{\"Key\":\"Houses Opened\",\"Type\":");
  platform::Prefs::SetString("Analytics.Upgrades Bought", "{\"Key\":\"Upgrades Bought\",\"Type\":5}");
  platform::Prefs::Flush();
  Reopen();
  EXPECT_EQ(VariableTracker::GetData("Delivered Items").AddIntValue, 12);
  EXPECT_EQ(VariableTracker::GetData("Currency.Coins").MaxIntValue, 40);
  for (const char* bad : {"Houses Opened", "Upgrades Bought"}) {
    SCOPED_TRACE(bad);
    VariableData data;
    EXPECT_FALSE(VariableTracker::TryGetData(bad, data));
    VariableTracker::AddValue(bad, std::int64_t{1});
    // A record that cannot be read counts as missing, so the next change starts from 0 and
    // replaces the damaged text.
    EXPECT_EQ(Stored(bad).AddIntValue, 1);
  }
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 4);  // each bad record, when looked up and when raised
  // The record's reader refuses an enum number the enum does not name, naming the field.
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Analytics.Upgrades Bought: Type: enum value 5"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Analytics.Houses Opened"));
}

// A game process raising a statistic once per frame, killed at an arbitrary point: the file
// holds every frame it reported as ended.
TEST_F(SavedStatisticsTest, AStatisticSurvivesASigkillAfterItsFrame) {
  // An open SQLite connection must not be carried across fork, so the parent closes its store
  // first and the child opens its own.
  platform::Prefs::Reset();
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    platform::Prefs::Use(platform::SqlitePrefs::Open(dir));
    // The child never leaves this loop to return into the test framework: it runs until it is
    // killed, or ends with _exit if the pipe fails.
    for (int frame = 1;; ++frame) {
      VariableTracker::AddValue("Delivered Items", std::int64_t{1});
      platform::Prefs::Flush();  // the end of the frame
      // A frame number is sent after its flush, so each number the parent reads stands for a
      // change already in the file.
      if (::write(fds[1], &frame, sizeof frame) != sizeof frame) ::_exit(1);
    }
  }
  ::close(fds[1]);
  // The parent has closed its own write end, so once the child is dead a read finds the end of the
  // pipe instead of waiting. The loop after the kill can then collect the frames reported but not
  // yet read, leaving the final one in last.
  int frame = 0;
  int last = 0;
  for (int seen = 0; seen < 200 && ::read(fds[0], &frame, sizeof frame) == sizeof frame; ++seen) last = frame;
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Confirms that the child died by a signal; had it ended by itself, the test would prove nothing
  // about a kill.
  EXPECT_TRUE(WIFSIGNALED(status));
  while (::read(fds[0], &frame, sizeof frame) == sizeof frame) last = frame;
  ::close(fds[0]);
  Reopen();
  const VariableData data = VariableTracker::GetData("Delivered Items");
  // The kill may fall between a flush and its report, so the file can be one frame ahead: if the
  // last report was 250, it holds 250 or 251. Fewer would mean that a finished frame was lost.
  EXPECT_GE(data.AddIntValue, last);
  EXPECT_LE(data.AddIntValue, last + 1);
  // The child only adds, so the current value and the added total must agree; a difference would
  // mean a partly saved record.
  EXPECT_EQ(data.CurrentIntValue, data.AddIntValue);
}

}  // namespace
}  // namespace meta_test
