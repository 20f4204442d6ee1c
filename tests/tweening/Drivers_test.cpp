/*
 * Checks which pass of the frame calls a subscribed tween, in what order, and how subscriptions
 * change. Init picks the driver and subscribes the tween, Frames runs the engine, and the drivers
 * call Update on their subscribers, which append their names to a journal. The tests compare that
 * journal with the expected calls, clearing it first when a later frame is to be looked at alone.
 * The last test leaves the drivers aside and checks a tween's flags and callbacks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "support/SceneFixture.h"
#include "tweening/Tween.h"
#include "tweening/TweenDrivers.h"
#include "tweening/TweenerInitializer.h"

namespace {

using tweening::UpdateType;

// A tween that writes its name to a journal on every driver call.
class JournalTween : public tweening::Tween {
 public:
  JournalTween(std::string name, std::vector<std::string>* journal) : _name(std::move(name)), _journal(journal) {}
  void Update() override {
    // The name goes in before the hook runs, so the journal shows this call even when the hook
    // changes the subscriptions.
    _journal->push_back(_name);
    if (onUpdate) onUpdate();
  }
  std::function<void()> onUpdate;

 private:
  std::string _name;
  std::vector<std::string>* _journal;
};

class DriversTest : public testing_support::SceneTest {
 protected:
  std::vector<std::string> journal;
};

TEST_F(DriversTest, EachUpdateTypeRunsOnItsPhaseOfTheFrameInSubscriptionOrder) {
  JournalTween fixedA("fixedA", &journal), fixedB("fixedB", &journal), normal("normal", &journal),
      unscaled("unscaled", &journal), late("late", &journal);
  // The tweens are subscribed out of phase order, late first, so the journal comes out right only
  // if the phase decides; fixedA before fixedB sets the order within one driver.
  late.Init(UpdateType::Late);
  fixedA.Init(UpdateType::Fixed);
  normal.Init(UpdateType::Normal);
  unscaled.Init(UpdateType::NormalUnscaled);
  fixedB.Init(UpdateType::Fixed);

  Frames(1, 0.04f);  // two physics steps of 0.02 s
  EXPECT_EQ(journal, (std::vector<std::string>{"fixedA", "fixedB", "fixedA", "fixedB", "normal", "unscaled", "late"}));

  platform::GameObject* root = tweening::TweenerInitializer::Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name, "Tween Updater");
  EXPECT_EQ(root->scene(), engine().keepAliveScene()) << "the updater survives scene loads";
  EXPECT_NE(root->GetComponent<tweening::FixedTweenDriver>(), nullptr);
  EXPECT_NE(root->GetComponent<tweening::LateTweenDriver>(), nullptr);
}

TEST_F(DriversTest, ADriverListTakesDuplicatesAndRemovesOneAtATime) {
  JournalTween tween("t", &journal);
  tween.Init(UpdateType::Normal);
  auto* driver = tweening::NormalScaledTweenDriver::Instance();
  // Init has already put the tween in this list, so this makes a second entry.
  driver->Add(&tween);
  Frames(1);
  EXPECT_EQ(journal.size(), 2u) << "subscribed twice: updated twice per pass";
  driver->Remove(&tween);
  journal.clear();
  Frames(1);
  EXPECT_EQ(journal.size(), 1u);
  driver->Remove(&tween);
  driver->Remove(&tween);  // not subscribed: nothing
  journal.clear();
  Frames(1);
  EXPECT_TRUE(journal.empty());
}

TEST_F(DriversTest, InitTwiceSubscribesOnceAndUnsubscribeLeavesNothing) {
  JournalTween tween("t", &journal);
  tween.Init(UpdateType::Fixed);
  tween.Init(UpdateType::Fixed);
  EXPECT_EQ(tweening::FixedTweenDriver::Subscribers().size(), 1u);
  tween.Init(UpdateType::Late);
  EXPECT_TRUE(tweening::FixedTweenDriver::Subscribers().empty()) << "moved to its new loop";
  EXPECT_EQ(tweening::LateTweenDriver::Subscribers().size(), 1u);
  tween.Unsubscribe();
  EXPECT_TRUE(tweening::LateTweenDriver::Subscribers().empty());
}

TEST_F(DriversTest, ATweenLeavingDuringAPassIsSkippedAfterItAndTheOthersStillRun) {
  JournalTween first("first", &journal), second("second", &journal), third("third", &journal);
  first.Init(UpdateType::Normal);
  second.Init(UpdateType::Normal);
  third.Init(UpdateType::Normal);
  JournalTween* added = nullptr;
  JournalTween late("added", &journal);
  first.onUpdate = [&] {
    // second leaves while first is being updated, before its own turn, so its name is missing even
    // from this pass.
    second.Unsubscribe();
    // The hook runs again in the second frame; the flag keeps late from being initialised twice.
    if (!added) {
      added = &late;
      late.Init(UpdateType::Normal);
    }
  };
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "third"})) << "an added tween waits for the next pass";
  journal.clear();
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "third", "added"}));
}

TEST_F(DriversTest, StatesAndCallbacks) {
  JournalTween tween("t", &journal);
  EXPECT_EQ(tween.States(), nullptr) << "no flags before Init";
  EXPECT_FALSE(tween.IsRunning());
  tween.Init(UpdateType::Normal);
  tween.Stop();
  EXPECT_FALSE(tween.States()->Started) << "Stop on a tween never started changes nothing";
  tween.Start();
  tween.Start();
  EXPECT_TRUE(tween.States()->Started);
  EXPECT_TRUE(tween.IsRunning());
  tween.States()->Paused = true;
  EXPECT_FALSE(tween.IsRunning()) << "paused";
  EXPECT_FALSE(tween.States()->Active());

  int completed = 0;
  tweening::Tween& chained = tween.SetOnComplete([&] { ++completed; }).SetOnCancel([] {});
  EXPECT_EQ(&chained, &tween);
  // Completed() hands back the stored callback, and the second pair of brackets calls it.
  tween.Callbacks()->Completed()();
  EXPECT_EQ(completed, 1);
  tween.Init(UpdateType::Normal);
  EXPECT_FALSE(tween.Callbacks()->Completed()) << "Init gives fresh callbacks";
  EXPECT_FALSE(tween.States()->Started) << "and fresh flags";
}

}  // namespace
