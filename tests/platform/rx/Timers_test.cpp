#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/DisposeOnDestroy.h"
#include "platform/rx/Observable.h"
#include "platform/rx/RxScheduler.h"
#include "platform/time/Time.h"
#include "support/SceneFixture.h"

using platform::Disposable;
using platform::Observable;
using platform::RxClock;

namespace {

class TimersTest : public testing_support::SceneTest {
 protected:
  // Subscribes an interval that records every tick value.
  Disposable Record(double period, std::vector<std::int64_t>& out, RxClock clock = RxClock::Game) {
    return Observable::Interval(period, clock).Subscribe([&out](std::int64_t v) { out.push_back(v); });
  }
};

struct StepCase {
  double period;
  double dt;
  int frames;
};

// Ticks expected after `frame` frames of `dt`: one per period, never more than one per frame
// (every case here has period >= dt, so no catch-up happens).
int Expected(const StepCase& c, int frame) { return static_cast<int>(std::floor(frame * c.dt / c.period + 1e-9)); }

TEST_F(TimersTest, FractionalFrameStepsNeverLoseOrDoubleATick) {
  const StepCase cases[] = {
      {0.1, 1.0 / 60.0, 600},        {0.1, 1.0 / 30.0, 300}, {0.1, 0.05, 200},
      {0.1, 0.1 / 3.0, 300},         {0.1, 0.07, 200},       {0.25, 0.1, 200},
      {1.0 / 60.0, 1.0 / 60.0, 600}, {0.7, 0.7, 100},        {0.3, 0.1, 300},
      {1.0, 0.0166, 1000},
  };
  for (const StepCase& c : cases) {
    platform::Time::Reset();
    std::vector<std::int64_t> ticks;
    Disposable d = Record(c.period, ticks);
    for (int f = 1; f <= c.frames; ++f) {
      Frames(1, static_cast<float>(c.dt));
      ASSERT_EQ(static_cast<int>(ticks.size()), Expected(c, f))
          << "period " << c.period << " dt " << c.dt << " after frame " << f;
    }
    for (std::size_t i = 0; i < ticks.size(); ++i) ASSERT_EQ(ticks[i], static_cast<std::int64_t>(i));
    d.Dispose();
  }
}

TEST_F(TimersTest, LongFrameCatchesUpOneTickPerFrame) {
  std::vector<std::int64_t> ticks;
  Record(0.1, ticks);
  Frames(1, 0.55f);  // five periods in one frame
  EXPECT_EQ(ticks.size(), 1u);
  std::vector<std::size_t> counts;
  for (int i = 0; i < 6; ++i) {
    Frames(1, 0.01f);
    counts.push_back(ticks.size());
  }
  // Owed ticks 2..5 come one per frame; the sixth is due at 0.6, reached on the fifth short frame;
  // then it is on schedule again (the seventh is due at 0.7).
  EXPECT_EQ(counts, (std::vector<std::size_t>{2, 3, 4, 5, 6, 6}));
}

TEST_F(TimersTest, NonPositiveOrNaNPeriodIsRejected) {
  ExpectErrors();
  for (double period : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
    log.Clear();
    std::vector<std::int64_t> ticks;
    Disposable d = Record(period, ticks);
    EXPECT_TRUE(d.IsDisposed());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "period must be a positive")) << period;
    Frames(10);
    EXPECT_TRUE(ticks.empty()) << period;
  }
  EXPECT_EQ(engine().Service<platform::RxScheduler>().Count(), 0u);
}

TEST_F(TimersTest, SubscribersMayDisposeThemselvesAndOthersDuringATick) {
  int a = 0, b = 0, c = 0;
  Disposable da, dc;
  da = Observable::Interval(0.1).Subscribe([&](std::int64_t v) {
    ++a;
    if (v == 1) da.Dispose();
  });
  Observable::Interval(0.1).Subscribe([&](std::int64_t) {
    ++b;
    dc.Dispose();  // c comes later in the same pass: it must not tick at all
  });
  dc = Observable::Interval(0.1).Subscribe([&](std::int64_t) { ++c; });
  Frames(10, 0.1f);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 10);
  EXPECT_EQ(c, 0);
  EXPECT_TRUE(da.IsDisposed());
  EXPECT_EQ(engine().Service<platform::RxScheduler>().Count(), 1u);
}

// A timer's shared block is handed to the next timer once every handle has let go: the old
// subscription's callback never runs again, and a handle still held keeps its own block, so
// disposing it later leaves the newer timer alone.
TEST_F(TimersTest, ATimerEndedAndLetGoNeverTicksForTheTimerAfterIt) {
  int first = 0, second = 0, third = 0;
  Observable::Interval(0.1).Subscribe([&](std::int64_t) { ++first; }).Dispose();  // no handle left
  Disposable kept = Observable::Interval(0.1).Subscribe([&](std::int64_t) { ++second; });
  kept.Dispose();
  Disposable later = Observable::Interval(0.1).Subscribe([&](std::int64_t) { ++third; });
  Frames(3, 0.1f);
  kept.Dispose();
  Frames(2, 0.1f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(third, 5);
  EXPECT_FALSE(later.IsDisposed());
  EXPECT_TRUE(kept.IsDisposed());
  EXPECT_EQ(engine().Service<platform::RxScheduler>().Count(), 1u);
}

TEST_F(TimersTest, ThrowingTickIsLoggedAndTheOthersGoOn) {
  ExpectErrors();
  int thrown = 0, other = 0;
  Observable::Interval(0.1).Subscribe([&](std::int64_t) {
    ++thrown;
    throw std::runtime_error("boom");
  });
  Observable::Interval(0.1).Subscribe([&](std::int64_t) { ++other; });
  Frames(3, 0.1f);
  EXPECT_EQ(thrown, 3);
  EXPECT_EQ(other, 3);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "reactive timer tick: boom"));
}

TEST_F(TimersTest, TimeScaleZeroStopsGameTimeButNotUnscaled) {
  std::vector<std::int64_t> game, unscaled;
  Record(0.1, game);
  Record(0.1, unscaled, RxClock::Unscaled);
  Frames(2, 0.1f);
  platform::Time::SetTimeScale(0.f);
  Frames(5, 0.1f);
  EXPECT_EQ(game.size(), 2u);
  EXPECT_EQ(unscaled.size(), 7u);
  platform::Time::SetTimeScale(2.f);
  Frames(2, 0.1f);  // 0.2 s of game time per frame: one tick per frame, one owed
  EXPECT_EQ(game.size(), 4u);
  Frames(1, 0.f);
  EXPECT_EQ(game.size(), 5u);
  platform::Time::SetTimeScale(1.f);
}

TEST_F(TimersTest, TimerTicksOnceThenCompletes) {
  std::vector<std::int64_t> ticks;
  int completed = 0;
  Disposable d = Observable::Timer(0.25).Subscribe([&](std::int64_t v) { ticks.push_back(v); }, [&] { ++completed; });
  Frames(2, 0.1f);
  EXPECT_TRUE(ticks.empty());
  Frames(1, 0.1f);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{0}));
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(d.IsDisposed());
  Frames(10, 0.1f);
  EXPECT_EQ(ticks.size(), 1u);
  EXPECT_EQ(completed, 1);
}

TEST_F(TimersTest, TimerWithPeriodTicksAfterDueThenEveryPeriod) {
  std::vector<int> frames;
  int frame = 0;
  Observable::Timer(0.3, 0.2).Subscribe([&](std::int64_t) { frames.push_back(frame); });
  for (frame = 1; frame <= 9; ++frame) Frames(1, 0.1f);
  EXPECT_EQ(frames, (std::vector<int>{3, 5, 7, 9}));
}

TEST_F(TimersTest, SubscriptionCountsFromTheMomentItIsMade) {
  Frames(3, 0.1f);
  std::vector<int> frames;
  int frame = 0;
  Observable::Interval(0.25).Subscribe([&](std::int64_t) { frames.push_back(frame); });
  for (frame = 1; frame <= 5; ++frame) Frames(1, 0.1f);
  EXPECT_EQ(frames, (std::vector<int>{3, 5}));
}

TEST_F(TimersTest, SubscribedDuringATickWaitsForTheNextPass) {
  int inner = 0;
  Observable::Timer(0.0).Subscribe(
      [&](std::int64_t) { Observable::Timer(0.0).Subscribe([&](std::int64_t) { ++inner; }); });
  Frames(1, 0.1f);
  EXPECT_EQ(inner, 0);
  Frames(1, 0.1f);
  EXPECT_EQ(inner, 1);
}

TEST_F(TimersTest, AddToComponentDisposesWhenItsObjectIsDestroyed) {
  platform::GameObject* go = engine().CreateGameObject("Owner");
  auto* owner = go->AddComponent<platform::DisposeOnDestroy>();  // any component will do
  int ticks = 0;
  Disposable d = Observable::Interval(0.1).Subscribe([&](std::int64_t) { ++ticks; }).AddTo(*owner);
  Frames(2, 0.1f);
  engine().Destroy(go);
  EXPECT_FALSE(d.IsDisposed());  // destroys happen at the end of the frame
  Frames(1, 0.1f);
  EXPECT_TRUE(d.IsDisposed());
  Frames(3, 0.1f);
  EXPECT_EQ(ticks, 3);
}

TEST_F(TimersTest, AddToInactiveObjectStillDisposesOnDestroy) {
  platform::GameObject* go = engine().CreateGameObject("Sleeper");
  go->SetActive(false);
  Disposable d = Observable::Interval(0.1).Subscribe([](std::int64_t) {}).AddTo(*go);
  engine().Destroy(go);
  Frames(1);
  EXPECT_TRUE(d.IsDisposed());
}

}  // namespace
