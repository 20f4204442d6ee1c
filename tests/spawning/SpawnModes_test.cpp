/*
 * Exercises how spawn modes turn Begin calls and passing time into copies, and what stops them.
 * Scenes are inline JSON: a producer holds a template container, a Spawner and a SpawnControl,
 * usually with a mode beside them. Places come from the control's ParameterProvider, and the
 * Spawner announces copies through its Spawned callback. The first fixture closes a loop, where
 * copies go into a storage and a removal begins the mode again; the second narrows the scene to
 * one point and a limited container. Tests build the scene first, then step simulated frames and
 * compare the container's count with the time passed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "SpawnFixture.h"
#include "foundation/storage/ComponentStorage.h"
#include "loot/LootStorage.h"
#include "platform/data/Resources.h"
#include "spawning/IntervalSpawn.h"
#include "spawning/PrewarmSpawn.h"
#include "spawning/SequentialSpawn.h"
#include "spawning/SpawnControl.h"
#include "spawning/Spawner.h"

namespace spawning_test {
namespace {

using platform::GameObject;
using platform::Ref;
using spawning::SpawnControl;

// A pile of three points fed by a producer whose mode comes from the test; every copy goes into
// the pile's storage at once, and taking an item out begins the mode again.
struct ModeCase {
  const char* name;
  const char* modeJson;
  // Sequential needs several calls because one Begin yields at most one copy; five calls for three
  // places also exercise refusal.
  int begins;  // Begin calls that should fill the pile
};

class ModeTableTest : public SpawnTest, public ::testing::WithParamInterface<ModeCase> {
 protected:
  // Pastes the mode's JSON in as the producer's last component, then looks the pieces up and wires
  // the refill loop. It must run before the three pointers below are used, and the null check
  // stops the wiring if no mode was built.
  void BuildPile(const char* modeJson) {
    Build(std::string(R"([
      { "name": "Hands" },
      { "name": "Pallet", "components": [ { "type": "LootStorage", "Parameters": { "Capacity": 3 } } ],
        "children": [ { "name": "P0" }, { "name": "P1", "transform": { "position": [1, 0, 0] } },
                      { "name": "P2", "transform": { "position": [2, 0, 0] } } ] },
      { "name": "Producer", "components": [
        { "type": "InfiniteSpawnContainer",
          "Templates": [ "Templates/Items/TestBox", "Templates/Items/TestBox", "Templates/Items/TestBox" ] },
        { "type": "Spawner" },
        { "type": "SpawnControl", "ParameterProvider": { "type": "ItemStorageSpawnPointProvider",
          "_storage": { "ref": "Pallet" },
          "_points": [ { "ref": "Pallet/P0" }, { "ref": "Pallet/P1" }, { "ref": "Pallet/P2" } ] } },
        )") +
          modeJson + R"( ] }
    ])");
    storage = Get<loot::LootStorage>("Pallet");
    control = Get<SpawnControl>("Producer");
    mode = control->Mode();
    ASSERT_NE(mode, nullptr);
    // The interval mode has no interval in its data, so it would do nothing without this call.
    // Three copies at 0.25 s take about 0.75 s.
    if (auto* interval = dynamic_cast<spawning::IntervalSpawn*>(mode)) interval->Init(control, 0.25f);
    // The storage learns of a copy only through this callback; without it the quantity would stay
    // at zero while the points fill.
    control->Spawner()->Callbacks().Spawned.Add([this](GameObject* copy) {
      storage->Add(Ref<loot::Loot>(foundation::ComponentStorage::GetElement<loot::Loot>(copy)));
    });
    // Refilling hangs on this listener: the test calls Begin for the first fill only, and a
    // removal causes the next one.
    storage->Callbacks._onItemRemoved.AddListener([this](Ref<loot::Loot>) { mode->Begin(); });
  }
  // Demanding exactly one child catches both an empty point and two copies stacked on the same
  // one, which a total of three would hide.
  void ExpectOneItemPerPoint() {
    for (const char* point : {"Pallet/P0", "Pallet/P1", "Pallet/P2"}) EXPECT_EQ(ChildCount(point), 1) << point;
  }

  loot::LootStorage* storage = nullptr;
  SpawnControl* control = nullptr;
  spawning::SpawnMode* mode = nullptr;
};

// Runs the same fill, take and refill steps for the three modes, so they must agree on the end
// result however differently they are paced.
TEST_P(ModeTableTest, FillsThePileToItsCapacityAndRefillsWhatIsTaken) {
  BuildPile(GetParam().modeJson);
  Frames(1);
  for (int i = 0; i < GetParam().begins; ++i) mode->Begin();
  // 90 frames at the default 1/60 s are 1.5 s, enough for three 0.25 s intervals or a 0.2 s delay,
  // with time left to show that nothing more appears.
  Frames(90);
  EXPECT_EQ(storage->Quantity(), 3);
  ExpectOneItemPerPoint();
  EXPECT_EQ(control->Spawner()->Container()->Count(), 3) << "no attempt beyond the limit made a copy";
  if (auto* interval = dynamic_cast<spawning::IntervalSpawn*>(mode)) {
    EXPECT_EQ(interval->intervalProcessor()->ElapsedTime.Value(), 0.f) << "a refused place stops the interval";
  }

  // The character takes the top item: it leaves its point and the storage.
  Ref<loot::Loot> top = storage->Collection[2];
  // The item leaves its point before it leaves the storage, so the point is already empty when the
  // removal listener calls Begin.
  top->transform()->SetParent(At("Hands"));
  storage->Remove(top);
  Frames(90);
  EXPECT_EQ(storage->Quantity(), 3);
  ExpectOneItemPerPoint();
  // The container counts copies made, not items in the pile: three from the first fill plus one
  // refill give 4, though one item is now in the hands.
  EXPECT_EQ(control->Spawner()->Container()->Count(), 4);
  EXPECT_EQ(ChildCount("Hands"), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeTableTest,
                         ::testing::Values(ModeCase{"Interval", R"({ "type": "IntervalSpawn" })", 1},
                                           ModeCase{"Prewarm", R"({ "type": "PrewarmSpawn" })", 1},
                                           ModeCase{"Sequential", R"({ "type": "SequentialSpawn", "Delay": 0.2 })", 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// One producer over one serial point with a limited container.
class ModeTest : public SpawnTest {
 protected:
  // The string arguments are pasted in as raw JSON. A non-empty extra must start with a comma,
  // because it follows the SpawnControl entry in the component list; an empty one gives a producer
  // without a mode.
  void BuildProducer(const std::string& extra, const std::string& provider, bool autoStart = false,
                     const std::string& templates = R"(["Templates/Spawning/Marker"])", int capacity = 2) {
    Build(R"([ { "name": "Point", "transform": { "position": [0, 0, 3] } },
               { "name": "Producer", "components": [
                 { "type": "LimitedSpawnContainer", "Capacity": )" +
          std::to_string(capacity) + R"(, "Templates": )" + templates + R"( },
                 { "type": "Spawner" },
                 { "type": "SpawnControl", "_autoStart": )" +
          (autoStart ? "true" : "false") + R"(, "ParameterProvider": )" + provider + R"( } )" + extra + R"( ] } ])");
    control = Get<SpawnControl>("Producer");
  }
  // This provider hands out the same point again and again, so here the container's capacity is
  // what limits the count.
  static constexpr const char* kSerial = R"({ "type": "SerialSpawnPointProvider", "_points": [ { "ref": "Point" } ] })";
  // This provider refuses a point that still has a copy under it, so a single point allows one
  // copy until that copy is moved away.
  static constexpr const char* kFree = R"({ "type": "FreePointProvider", "_points": [ { "ref": "Point" } ] })";
  int Count() { return control->Spawner()->Container()->Count(); }
  // Needs a producer built with an IntervalSpawn, and has to be called before Begin for the mode
  // to have an interval.
  spawning::IntervalSpawn* Interval(float seconds) {
    auto* interval = control->GetComponent<spawning::IntervalSpawn>();
    interval->Init(control, seconds);
    return interval;
  }
  SpawnControl* control = nullptr;
};

// Follows a full container through three stages: filled, its copies destroyed, then cleared. Only
// Clear makes room again.
TEST_F(ModeTest, FullLimitedContainerFailsQuietlyAndStaysFullUntilClearedWhileTheIntervalRuns) {
  BuildProducer(R"(, { "type": "IntervalSpawn" })", kSerial);
  spawning::IntervalSpawn* mode = Interval(0.1f);
  mode->Begin();
  // 30 frames of 0.03 s are 0.9 s, time for many more than two spawns at 0.1 s, so the capacity of
  // 2 is what holds the count.
  Frames(30, 0.03f);
  ASSERT_EQ(Count(), 2);
  for (const auto& copy : control->Spawner()->Container()->Instances) engine().Destroy(copy.Get());
  Frames(30, 0.03f);
  EXPECT_EQ(Count(), 2) << "destroyed copies still fill the container";
  EXPECT_TRUE(control->Spawner()->Container()->IsFull());
  EXPECT_NE(mode->intervalProcessor()->ElapsedTime.Value(), 0.f)
      << "a full container leaves the mode running (a stopped timer reads 0; 0.1 s at 0.03 s frames never does)";

  control->Spawner()->Clear();
  EXPECT_EQ(Count(), 0);
  Frames(30, 0.03f);
  EXPECT_EQ(Count(), 2);
  int alive = 0;
  // Count includes destroyed copies, so the references are tested one by one to prove that the two
  // entries are living objects.
  for (const auto& copy : control->Spawner()->Container()->Instances) alive += copy ? 1 : 0;
  EXPECT_EQ(alive, 2);
}

TEST_F(ModeTest, IntervalThatRunsOutOfPlacesStopsAndBeginRestartsFromAFullInterval) {
  BuildProducer(R"(, { "type": "IntervalSpawn" })", kFree, false, R"(["Templates/Spawning/Marker"])", 10);
  spawning::IntervalSpawn* mode = Interval(0.1f);
  // One frame passes before Begin so that start-up is over and the six frames below measure the
  // interval alone.
  Frames(1, 0.05f);
  mode->Begin();
  std::vector<int> counts;
  // At 0.05 s a frame, the first frame reaches half the interval and the second completes it,
  // giving 0 and then 1. The next full interval finds the point taken, and the mode stops.
  for (int i = 0; i < 6; ++i) {
    Frames(1, 0.05f);
    counts.push_back(Count());
  }
  EXPECT_EQ(counts, (std::vector<int>{0, 1, 1, 1, 1, 1})) << "one spawn after a full interval, then the point is taken";
  EXPECT_EQ(mode->intervalProcessor()->ElapsedTime.Value(), 0.f);

  // The point is free again, but the stopped mode waits for Begin.
  control->Spawner()->Container()->Instances[0]->transform()->SetParent(nullptr);
  // Half a second would hold five intervals, so an unchanged count shows that a freed point alone
  // does not wake the mode.
  Frames(10, 0.05f);
  EXPECT_EQ(Count(), 1);
  mode->Begin();
  // One frame gives 0.05 s of the 0.1 s interval and no copy; the second gives the copy. Begin
  // therefore starts the timer from zero.
  Frames(1, 0.05f);
  EXPECT_EQ(Count(), 1);
  Frames(1, 0.05f);
  EXPECT_EQ(Count(), 2);
}

// Four templates give four attempts, and the capacity of 10 keeps the container from being the
// limit.
TEST_F(ModeTest, PrewarmMakesOneAttemptPerTemplateEachWithARandomTemplate) {
  BuildProducer(R"(, { "type": "PrewarmSpawn" })", kSerial, true,
                R"(["Templates/Spawning/Marker", "Templates/Spawning/Beacon", "Templates/Spawning/Marker",
                    "Templates/Spawning/Beacon"])",
                10);
  Frames(1);
  ASSERT_EQ(Count(), 4);
  for (const auto& copy : control->Spawner()->Container()->Instances) {
    // The template is drawn at random for each attempt, so the mix of names is not fixed and
    // either one is accepted.
    EXPECT_TRUE(copy->name == "Marker" || copy->name == "Beacon") << copy->name;
    EXPECT_EQ(copy->transform()->position(), platform::Vec3(0, 0, 3));
    EXPECT_EQ(copy->transform()->parent(), control->transform()) << "no parent given: under the spawner";
  }
  Frames(30);
  EXPECT_EQ(Count(), 4) << "prewarm spawns once";
}

// With a delay of 0 the copy exists before Begin returns, with no frame run. With a delay,
// Complete during the wait cancels the pending spawn.
TEST_F(ModeTest, SequentialSpawnsAtOnceWithoutDelayAndNotAtAllWhenCompletedWhileWaiting) {
  BuildProducer(R"(, { "type": "SequentialSpawn", "Delay": 0 })", kSerial);
  auto* mode = control->GetComponent<spawning::SequentialSpawn>();
  mode->Begin();
  EXPECT_EQ(Count(), 1) << "during Begin";

  mode->Delay = 2.f;
  mode->Begin();
  Frames(60);  // 1 s
  mode->Complete();
  // One second had passed before Complete, and these 180 frames add three, well past the 2 s
  // delay, so a spawn still pending would show.
  Frames(180);
  EXPECT_EQ(Count(), 1);
  mode->Begin();
  // 150 frames are 2.5 s, enough for the whole 2 s delay after the new Begin.
  Frames(150);
  EXPECT_EQ(Count(), 2);
}

// The mode's data names no Delay, and the copy still appears within the Begin call.
TEST_F(ModeTest, AutoStartDecidesWhetherTheControlBeginsOnItsOwn) {
  BuildProducer(R"(, { "type": "SequentialSpawn" })", kSerial, false);
  Frames(5);
  EXPECT_EQ(Count(), 0) << "a mode without auto start waits for Begin";
  control->Mode()->Begin();
  EXPECT_EQ(Count(), 1);
}

TEST_F(ModeTest, AutoStartWithoutModeSpawnsOnce) {
  BuildProducer("", kSerial, true);
  Frames(30);
  EXPECT_EQ(Count(), 1);
}

// Auto start is on but Init has not been called, so half a second passes without a copy. Complete
// must also be harmless in that state.
TEST_F(ModeTest, IntervalModeDoesNothingBeforeItHasAnInterval) {
  BuildProducer(R"(, { "type": "IntervalSpawn" })", kSerial, true);
  Frames(30);
  EXPECT_EQ(Count(), 0);
  control->Mode()->Complete();
  EXPECT_EQ(Count(), 0);
}

TEST_F(ModeTest, MissingTemplateIsLoggedAndMissingProviderCompletesTheMode) {
  // The fixture fails a test that logs an error, so the expected one has to be announced first.
  ExpectErrors();
  BuildProducer(R"(, { "type": "IntervalSpawn" })", kSerial, false, "[]");
  GameObject* made = nullptr;
  EXPECT_FALSE(control->TrySpawnFromContainer(made));
  EXPECT_EQ(made, nullptr);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "[SpawnControl] prefab is null!"));

  control->ParameterProvider.reset();
  spawning::IntervalSpawn* mode = Interval(0.1f);
  mode->Begin();
  // Three frames make 0.15 s, past the first 0.1 s attempt, which finds no provider to give a
  // place.
  Frames(3, 0.05f);
  EXPECT_EQ(mode->intervalProcessor()->ElapsedTime.Value(), 0.f) << "no place: the mode completes";
  Frames(10, 0.05f);
  EXPECT_EQ(Count(), 0);
}

// Calls the Spawner directly, without the control choosing place or template. A copy with no
// Parent goes under the spawner's own transform.
TEST_F(ModeTest, SpawnPlacesTheCopyUnderTheGivenParentOrElseTheSpawnersParent) {
  BuildProducer("", kSerial);
  spawning::Spawner* spawner = control->Spawner();
  std::vector<std::string> heard;
  spawner->Callbacks().Spawned.Add([&heard](GameObject* copy) { heard.push_back(copy->name); });
  const GameObject* prefab = platform::Resources::LoadTemplate("Templates/Spawning/Beacon");

  spawning::SpawnParameters parameters;
  parameters.Position = platform::Vec3(1, 2, 3);
  GameObject* loose = spawner->Spawn(prefab, parameters);
  EXPECT_EQ(loose->transform()->parent(), spawner->transform());
  EXPECT_EQ(loose->transform()->position(), platform::Vec3(1, 2, 3)) << "world values";
  parameters.Parent = Ref<platform::Transform>(At("Point"));
  GameObject* placed = spawner->Spawn(prefab, parameters);
  EXPECT_EQ(placed->transform()->parent(), At("Point"));
  // Point stands at (0, 0, 3), so a position taken as local would end up at (1, 2, 6); the
  // unchanged value shows that it is a world position.
  EXPECT_EQ(placed->transform()->position(), platform::Vec3(1, 2, 3));
  EXPECT_EQ(heard, (std::vector<std::string>{"Beacon", "Beacon"}));
  EXPECT_EQ(spawner->Container()->Count(), 2);
}

}  // namespace
}  // namespace spawning_test
