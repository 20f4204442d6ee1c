/*
 * Checks the quests popup with the game's quest content: filling, progress, claiming, refilling
 * and opening again from the kept copy. Progress travels from a raised counter or a tracked
 * variable to the quest manager, whose tick updates the quests and with them the rows and the
 * button's badge. The clock is fixed, so refill timers move on only when a test sets it. The
 * manager's quest list and the stored prefs serve as a second witness to what the popup shows.
 */
#include "ui/QuestsPopup.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "foundation/config/ObjectConfig.h"
#include "meta/Currency.h"
#include "meta/quests/QuestManager.h"
#include "meta/quests/RealTimeTimer.h"
#include "meta/tracking/StatisticRaisers.h"
#include "meta/tracking/VariableTracker.h"
#include "platform/data/Json.h"
#include "platform/data/Resources.h"
#include "platform/data/StateDump.h"
#include "platform/prefs/Prefs.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/GameLanguage.h"
#include "ui/QuestsButton.h"
#include "ui/ScreenFixture.h"

namespace {

using meta::QuestManager;
using platform::Clock;

// The first opening stores this value in both refill timers, and the refill cases count from it.
const std::int64_t kStart = Clock::FromDateTime(2026, 6, 1, 20, 15);
constexpr std::int64_t kDay = Clock::TicksPerDay;

// The game's quests popup and quest content on a game screen; buttons are pressed as a click would.
class QuestsPopupTest : public ui_test::ScreenTest {
 protected:
  QuestsPopupTest() {
    platform::Resources::SetContentRoot(PT_CONTENT_DIR);
    foundation::ObjectConfig::ResetStatics();
    Clock::SetFixed(kStart);
    platform::GameObject* go = engine().CreateGameObject("Deliveries");
    // Inactive until the key is set, so the counter is first enabled with its key in place.
    go->SetActive(false);
    deliveries = go->AddComponent<meta::StatisticCounter>();
    deliveries->_key = "Delivered Items";
    go->SetActive(true);
    coins = platform::Resources::Load<meta::Currency>("Assets/Currencies/Coins");
  }

  ui::QuestsPopup* Open() {
    ui::QuestsPopup* opened = nullptr;
    // The callback writes to a local variable, so it has to run within the frames below; a null
    // result means that it did not.
    screen->OpenPopup<ui::QuestsPopup>("QuestsPopup", true, [&](ui::QuestsPopup* p) { opened = p; });
    Frames(30);
    return opened;
  }
  void Close(ui::QuestsPopup* popup) {
    popup->Close();
    Frames(30);
  }
  // The names of the quests the section's visible rows show.
  static std::vector<std::string> Shown(ui::QuestsSection* section) {
    std::vector<std::string> names;
    // Skips empty references, hidden rows and rows without a quest. The names come in row order,
    // so comparing two results also compares the order.
    for (const auto& row : section->Presentors())
      if (row && row->gameObject()->activeInHierarchy() && row->Data())
        names.push_back(row->Data()->Scriptable()->name);
    return names;
  }
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test: "DailyDeliver" is daily, and a name without that prefix counts as weekly.
  static std::string Pool(const std::string& name) { return name.rfind("Daily", 0) == 0 ? "daily" : "weekly"; }

  meta::StatisticCounter* deliveries = nullptr;
  meta::Currency* coins = nullptr;
};

TEST_F(QuestsPopupTest, TheFirstOpeningFillsBothSectionsAndStoresTheirTimers) {
  ui::QuestsPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  const std::vector<std::string> daily = Shown(popup->Daily());
  const std::vector<std::string> weekly = Shown(popup->Weekly());
  EXPECT_EQ(daily.size(), 3u);
  EXPECT_EQ(weekly.size(), 3u);
  for (const auto& name : daily) EXPECT_EQ(Pool(name), "daily") << name;
  for (const auto& name : weekly) EXPECT_EQ(Pool(name), "weekly") << name;
  // A set drops repeats, so its size is 3 only when the three names differ.
  EXPECT_EQ(std::set<std::string>(daily.begin(), daily.end()).size(), 3u) << "a quest given twice";
  EXPECT_EQ(platform::Prefs::GetInt("Quests.Count"), 6);
  // With the clock fixed, both timers hold exactly the start time, so the stored text can be
  // compared as a whole.
  for (const char* key : {"Meta.QuestsRefushTime.Daily", "Meta.QuestsRefushTime.Weekly"})
    EXPECT_EQ(platform::Prefs::GetString(key), "{\"DataForSerializable\":" + std::to_string(kStart) + "}") << key;
  auto* time = popup->transform()->Find("Window/Daily/Header/Time")->gameObject()->GetComponent<platform::Text>();
  // No time has passed since the timer was stored, so the whole day is still left.
  EXPECT_EQ(time->text, "24:00");
  Close(popup);
  popup = Open();
  EXPECT_EQ(Shown(popup->Daily()), daily) << "opening again within the day gives nothing new";
}

TEST_F(QuestsPopupTest, AFinishedQuestPaysItsRewardOnce) {
  // A delivery quest: one of the draw, else given beside it.
  ui::QuestsPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  const meta::QuestData* deliver = nullptr;
  for (const auto& record : QuestManager::QuestsData())
    if (record->Scriptable()->AttachedVariable.Key == "Delivered Items") deliver = record.get();
  if (!deliver)
    deliver = &QuestManager::GiveQuest(platform::Resources::Load<meta::Quest>("Assets/Quests/DailyDeliver"));
  // A quest given after the popup opened needs these frames to get its row.
  Frames(2);
  ui::QuestPresentor* row = nullptr;
  // The quest may sit in either section, so its row is found by the address of its record.
  for (ui::QuestsSection* section : {popup->Daily(), popup->Weekly()})
    for (const auto& r : section->Presentors())
      if (r && r->Data() == deliver) row = r.Get();
  ASSERT_NE(row, nullptr);
  auto* claim = row->transform()->Find("Claim")->gameObject()->GetComponent<platform::Button>();
  const double target = deliver->EndValue();
  const std::int64_t before = coins->Count();
  // Pressed before the target is reached: nothing may be paid, and the balance read above stays
  // the baseline for the payment below.
  claim->Press();
  EXPECT_EQ(coins->Count(), before) << "not finished yet";
  // Each raise counts as one delivery. The manager has to tick afterwards before the quest is
  // asked whether it is complete.
  for (int i = 0; i < static_cast<int>(target); ++i) deliveries->Raise();
  QuestManager::Tick(0.f);
  ASSERT_TRUE(deliver->IsCompleted());
  const auto* reward = dynamic_cast<const meta::CurrencyReward*>(deliver->Scriptable()->Reward.get());
  ASSERT_NE(reward, nullptr);
  // The reward and the list size are read before the claim, because claiming takes the record that
  // deliver points to out of the manager's list.
  const std::int64_t pay = reward->Count;
  const std::size_t active = QuestManager::QuestsData().size();
  claim->Press();
  // The second press must neither pay again nor remove another quest: with 6 active quests, the
  // list and the stored count both end at 5.
  claim->Press();
  EXPECT_EQ(coins->Count(), before + pay);
  EXPECT_EQ(QuestManager::QuestsData().size(), active - 1);
  EXPECT_EQ(platform::Prefs::GetInt("Quests.Count"), static_cast<int>(active - 1));
}

// A row formats its texts again only when what they show changed: each delivery, the language and a
// popup opened again from its kept copy all show on the row.
TEST_F(QuestsPopupTest, ARowsTextsFollowItsProgressTheLanguageAndANewOpening) {
  const meta::QuestData& deliver =
      QuestManager::GiveQuest(platform::Resources::Load<meta::Quest>("Assets/Quests/DailyDeliver"));
  // Both timers start from now, so opening the popup refills neither section and the given quest
  // stands in the first daily row, which textOf reads.
  meta::RealTimeTimer("Meta.QuestsRefushTime.Daily", 86400).ResetTimerToNow();
  meta::RealTimeTimer("Meta.QuestsRefushTime.Weekly", 604800).ResetTimerToNow();
  const auto textOf = [](ui::QuestsPopup* popup, const char* path) {
    return popup->transform()
        ->Find(std::string("Window/Daily/Row0/") + path)
        ->gameObject()
        ->GetComponent<platform::Text>()
        ->text;
  };
  // No frame is run here, so a text checked right after this call must have been updated by the
  // time the tick returned.
  const auto deliverOnce = [&] {
    deliveries->Raise();
    QuestManager::Tick(0.f);
  };
  // Progress counts from the start value: a quest going from 5 to 15 would show a target of 10.
  const int target = static_cast<int>(deliver.EndValue() - deliver.StartValue());
  // The labels for one and two deliveries are checked on an unfinished quest. With a target of 2,
  // the second delivery would already complete it.
  ASSERT_GT(target, 2);
  const auto* reward = dynamic_cast<const meta::CurrencyReward*>(deliver.Scriptable()->Reward.get());
  ASSERT_NE(reward, nullptr);
  const std::string count = "/" + std::to_string(target);
  const std::string titleEn = "Deliver " + std::to_string(target) + " items";
  const std::string titleRu = "Доставьте " + std::to_string(target) + " посылок";

  ui::QuestsPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->Daily()->Presentors()[0]->Data(), &deliver);
  EXPECT_EQ(textOf(popup, "Title"), titleEn);
  EXPECT_EQ(textOf(popup, "Progress/Label"), "0" + count);
  EXPECT_EQ(textOf(popup, "Reward/Count"), "x" + std::to_string(reward->Count));
  deliverOnce();
  EXPECT_EQ(textOf(popup, "Progress/Label"), "1" + count);
  // The target stays the same, so a row that compared only its numbers would keep the English
  // title.
  ASSERT_TRUE(ui::GameLanguage::Choose("ru"));
  deliverOnce();
  EXPECT_EQ(textOf(popup, "Title"), titleRu) << "the same target in another language";
  EXPECT_EQ(textOf(popup, "Progress/Label"), "2" + count);
  // Two deliveries are already made, so the loop adds the rest: with a target of 10 it makes 8
  // more.
  for (int i = 2; i < target; ++i) deliverOnce();
  EXPECT_EQ(textOf(popup, "Progress/Label"), "Забрать!");
  Close(popup);

  // Switched while the popup is closed, and no delivery follows: opening alone has to bring the
  // texts up to date.
  ASSERT_TRUE(ui::GameLanguage::Choose("en"));
  popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(textOf(popup, "Title"), titleEn);
  EXPECT_EQ(textOf(popup, "Progress/Label"), "Collect!");
  EXPECT_EQ(textOf(popup, "Reward/Count"), "x" + std::to_string(reward->Count));
}

TEST_F(QuestsPopupTest, ARefillReplacesOnlyItsOwnSectionAndAClockSetBackRefillsNothing) {
  ui::QuestsPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  const std::vector<std::string> weekly = Shown(popup->Weekly());
  Close(popup);
  // The limit is strict: at exactly one day nothing is refilled, a minute later the daily section
  // is. The first two cases leave the stored time at kStart, so the third still measures from
  // there.
  struct Case {
    const char* name;
    std::int64_t clock;
    bool dailyRefilled;
  } cases[] = {
      {"a week back", kStart - 7 * kDay, false},
      {"exactly a day on", kStart + kDay, false},
      {"a day and a minute on", kStart + kDay + Clock::TicksPerMinute, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clock::SetFixed(c.clock);
    const std::string before = platform::Prefs::GetString("Meta.QuestsRefushTime.Daily");
    popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Shown(popup->Daily()).size(), 3u);
    // A refill is recognised by its new stored time, because the section shows 3 quests either
    // way.
    EXPECT_EQ(platform::Prefs::GetString("Meta.QuestsRefushTime.Daily") != before, c.dailyRefilled);
    // The last case is a day and a minute on, well within the week, so the weekly quests keep
    // their names and order.
    EXPECT_EQ(Shown(popup->Weekly()), weekly);
    // A refill replaces the old daily quests: 3 and 3 make 6, where adding to them would make 9.
    EXPECT_EQ(QuestManager::QuestsData().size(), 6u);
    Close(popup);
  }
}

TEST_F(QuestsPopupTest, TheHudButtonShowsItsBadgeWhileAQuestWaitsAndOpensTheQuests) {
  platform::GameObject* go = engine().CreateGameObject("QuestsButton", container->transform());
  platform::GameObject* badge = engine().CreateGameObject("Badge", go->transform());
  // Inactive while the badge is linked, so the button is first enabled with its reference set.
  go->SetActive(false);
  auto* button = go->AddComponent<ui::QuestsButton>();
  button->badge = platform::Ref<platform::GameObject>(badge);
  go->SetActive(true);
  Frames(1);
  EXPECT_FALSE(badge->activeSelf());
  const meta::QuestData& quest =
      QuestManager::GiveQuest(platform::Resources::Load<meta::Quest>("Assets/Quests/DailyUpgrade"));
  QuestManager::Tick(0.f);
  // A quest that is active but unfinished must not light the badge.
  EXPECT_FALSE(badge->activeSelf());
  // One upgrade completes this quest, and the next tick passes that on to the badge.
  meta::VariableTracker::AddValue("Upgrades Bought", std::int64_t{1});
  QuestManager::Tick(0.f);
  EXPECT_TRUE(badge->activeSelf());
  // Both sections were refilled just now: the popup shows the quest as it is.
  meta::RealTimeTimer("Meta.QuestsRefushTime.Daily", 86400).ResetTimerToNow();
  meta::RealTimeTimer("Meta.QuestsRefushTime.Weekly", 604800).ResetTimerToNow();
  button->Open();
  Frames(30);
  auto* popup = dynamic_cast<ui::QuestsPopup*>(screen->TopPopup());
  ASSERT_NE(popup, nullptr);
  // The given quest alone proves that opening did not refill the section.
  ASSERT_EQ(Shown(popup->Daily()), std::vector<std::string>{"DailyUpgrade"});
  ASSERT_EQ(popup->Daily()->Presentors()[0]->Data(), &quest);
  // Claims through the row directly. The manager's list and the badge are checked without a tick
  // or a frame, so both must change within this call.
  popup->Daily()->Presentors()[0]->EarnRewardButton();
  EXPECT_TRUE(QuestManager::QuestsData().empty());
  EXPECT_FALSE(badge->activeSelf());
}

// The popup's subtree in the state dump (what --state-out writes), without the instance ids a
// new life renews.
platform::Json DumpOf(platform::Engine& engine, const platform::GameObject* popup) {
  // Searches depth first for the node with the popup's path. A std::function, because the lambda
  // has to call itself. The result points into the dump, so it is valid only as long as the dump
  // is.
  std::function<const platform::Json*(const platform::Json&)> find = [&](const platform::Json& node) {
    if (node.value("path", "") == popup->Path()) return &node;
    if (auto children = node.find("children"); children != node.end())
      for (const platform::Json& child : *children)
        if (const platform::Json* found = find(child)) return found;
    return static_cast<const platform::Json*>(nullptr);
  };
  // Plain values end the recursion. Objects lose their id, then the children of objects and arrays
  // are handled in the same way.
  std::function<void(platform::Json&)> strip = [&](platform::Json& j) {
    if (!j.is_structured()) return;
    if (j.is_object()) j.erase("id");
    for (platform::Json& child : j) strip(child);
  };
  const platform::Json state = platform::DumpState(engine);
  for (const platform::Json& root : state["objects"]) {
    if (const platform::Json* found = find(root)) {
      // The dump is const and local, so the subtree is copied before it is stripped and returned.
      platform::Json copy = *found;
      strip(copy);
      return copy;
    }
  }
  // Null when no node has the popup's path.
  return platform::Json();
}

// Finds the button by the method its click is wired to, not by its place in the template. Null
// when no button calls Close.
platform::Button* CloseButton(ui::Popup& popup) {
  for (platform::Button* button : popup.gameObject()->GetComponentsInChildren<platform::Button>())
    for (const auto& call : button->onClick.persistentCalls())
      if (call.method == "Close") return button;
  return nullptr;
}

// Closed, the quests popup is kept; opened again it is the same object, reset to the template and
// woken as a fresh copy: the same state as the first time, its close button works again, and the
// listeners of its first life are gone.
TEST_F(QuestsPopupTest, AClosedPopupOpensAgainAsItsKeptCopyInTheStateOfAFreshOne) {
  // Both openings add their own close handler to this counter: 1 after the first close, 2 after
  // the second. A handler left over from the first life would make it 3.
  int closes = 0;
  const auto open = [&] {
    ui::QuestsPopup* opened = nullptr;
    screen->OpenPopup<ui::QuestsPopup>(
        "QuestsPopup", [&](ui::QuestsPopup* p) { opened = p; }, [&] { ++closes; });
    Frames(30);
    return opened;
  };
  const auto close = [&](ui::QuestsPopup* popup) {
    platform::Button* button = CloseButton(*popup);
    ASSERT_NE(button, nullptr);
    button->Press();
    Frames(30);
  };
  ui::QuestsPopup* first = open();
  ASSERT_NE(first, nullptr);
  const platform::GameObject* object = first->gameObject();
  // With the clock fixed, no time passes between the two dumps that could make them differ.
  const platform::Json fresh = DumpOf(engine(), object);
  // Two null dumps would compare equal below, so the first has to be a real one.
  ASSERT_FALSE(fresh.is_null());
  close(first);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(OpenCount(), 0u);

  ui::QuestsPopup* again = open();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->gameObject(), object) << "the kept copy is opened again";
  EXPECT_EQ(DumpOf(engine(), again->gameObject()), fresh);
  close(again);
  EXPECT_EQ(closes, 2) << "closed once more, and only its own onClose ran";
  EXPECT_EQ(OpenCount(), 0u);
}

}  // namespace
