/*
 * Checks callbacks that wait for a delay or a condition, started through the component's own
 * methods or as routines passed to StartRoutine. Game time advances only when a test runs frames,
 * so the frame on which a callback fires can be worked out exactly.
 */
#include "utilities/ExtendedMono.h"

#include <gtest/gtest.h>

#include "UtilitiesFixture.h"

namespace {

class Probe : public utilities::ExtendedMono {
  PT_REFLECT(utilities_test, Probe)
};

class ExtendedMonoTest : public utilities_test::UtilitiesTest {
 protected:
  Probe* MakeProbe() { return engine().CreateGameObject("probe")->AddComponent<Probe>(); }
};

TEST_F(ExtendedMonoTest, InvokeAtTimeWaitsScaledGameTime) {
  Probe* probe = MakeProbe();
  int calls = 0;
  probe->InvokeAtTime(0.5f, [&] { ++calls; });
  Frames(5, 0.09f);  // 0.45 s
  EXPECT_EQ(calls, 0);
  // The sixth frame brings the total to 0.54 s, past the 0.5 s delay.
  Frames(1, 0.09f);
  EXPECT_EQ(calls, 1);
  Frames(10, 0.1f);
  EXPECT_EQ(calls, 1);
}

TEST_F(ExtendedMonoTest, InvokeAtConditionChecksAtOnceThenEveryFrame) {
  Probe* probe = MakeProbe();
  int now = 0;
  probe->InvokeAtCondition([] { return true; }, [&] { ++now; });
  EXPECT_EQ(now, 1);  // true at once: runs inside the call

  bool ready = false;
  int checks = 0, calls = 0;
  probe->InvokeAtCondition(
      [&] {
        ++checks;
        return ready;
      },
      [&] { ++calls; });
  Frames(3);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(checks, 4);  // once at the call, once per frame
  ready = true;
  Frames(1);
  EXPECT_EQ(calls, 1);
  Frames(3);
  EXPECT_EQ(calls, 1);
  // Four earlier checks plus the one that found ready true. The condition is no longer polled once
  // its action has run.
  EXPECT_EQ(checks, 5);
  // A missing action is allowed.
  probe->InvokeAtCondition([] { return true; }, nullptr);
  probe->InvokeAtTime(0.f, nullptr);
  Frames(2);
}

TEST_F(ExtendedMonoTest, PendingCallsStopWhenTheObjectIsDeactivated) {
  Probe* probe = MakeProbe();
  int calls = 0;
  probe->InvokeAtTime(0.2f, [&] { ++calls; });
  probe->InvokeAtCondition([] { return false; }, [&] { ++calls; });
  probe->gameObject()->SetActive(false);
  // Switching the object back on does not revive the waiting calls: the 20 frames cover 1 s, well
  // past the 0.2 s delay.
  probe->gameObject()->SetActive(true);
  Frames(20, 0.05f);
  EXPECT_EQ(calls, 0);
}

TEST_F(ExtendedMonoTest, PluginsRunOnAnyOwner) {
  Probe* probe = MakeProbe();
  int calls = 0;
  probe->StartRoutine(utilities::ExtendedMono::WaitPlugin(0.1f, [&] { ++calls; }));
  // This condition depends on the first routine's action, so the order is fixed: calls goes from 0
  // to 1, then to 11.
  probe->StartRoutine(utilities::ExtendedMono::WaitConditionPlugin([&] { return calls > 0; }, [&] { calls += 10; }));
  Frames(3, 0.05f);
  EXPECT_EQ(calls, 11);
}

}  // namespace
