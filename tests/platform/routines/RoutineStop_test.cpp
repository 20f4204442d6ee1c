/*
 * Checks the ways a routine can end before its body is done: stopped by handle or by owner,
 * stopped from inside its own step, ended by an exception, or dropped with its scheduler. Two
 * kinds of evidence are combined: a DestroyFlag local shows when a coroutine frame is destroyed,
 * and the trace shows which bodies still ran, in which frame and phase. Start runs a body up to
 * its first wait, so marks made before the first Frame() read "0 idle".
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "RoutineFixture.h"
#include "platform/log/Log.h"

namespace platform::testing {
namespace {

using Trace = std::vector<std::string>;

// The inner routine never ends, so the outer stays suspended on it for good. Each has its own
// flag, which shows whether destroying the outer frame takes the awaited one with it.
Routine Nest(RoutineTest* t, bool* outerGone, bool* innerGone) {
  DestroyFlag flag{outerGone};
  co_await t->Forever("inner", innerGone);
  t->Mark("never");
}

TEST_F(RoutineTest, StopByHandleDestroysTheRoutineAndWhatItAwaits) {
  bool aGone = false, outerGone = false, innerGone = false;
  const RoutineHandle a = scheduler.Start(&owner, Forever("a", &aGone));
  const RoutineHandle nest = scheduler.Start(&owner, Nest(this, &outerGone, &innerGone));
  Frame();
  // Nest marks nothing itself, so its progress shows only through "inner".
  EXPECT_EQ(Take(), (Trace{"a 0 idle", "inner 0 idle", "a 1 frame", "inner 1 frame"}));

  scheduler.Stop(a);
  EXPECT_TRUE(aGone);
  EXPECT_FALSE(scheduler.IsRunning(a));
  EXPECT_TRUE(scheduler.IsRunning(nest));
  scheduler.Stop(nest);
  EXPECT_TRUE(outerGone);
  EXPECT_TRUE(innerGone);
  EXPECT_EQ(scheduler.Count(), 0u);

  scheduler.Stop(a);                // stale: nothing happens
  scheduler.Stop(RoutineHandle{});  // empty: nothing happens
  // Two more frames prove that no stopped body is resumed: a single mark would fill the trace.
  Frames(2);
  EXPECT_TRUE(trace.empty());
}

TEST_F(RoutineTest, StopAllOfOneOwnerLeavesOthersRunning) {
  TestOwner other{"Other on Town/Shop"};
  bool gone[3] = {};
  scheduler.Start(&owner, Forever("mine 1", &gone[0]));
  const RoutineHandle theirs = scheduler.Start(&other, Forever("theirs", &gone[1]));
  scheduler.Start(&owner, Forever("mine 2", &gone[2]));
  // Drops the marks made by the three starts, leaving only what runs after the StopAll.
  Take();

  // The other owner's routine was started between the two that go, so removing its neighbours must
  // not disturb it.
  scheduler.StopAll(&owner);
  EXPECT_TRUE(gone[0]);
  EXPECT_TRUE(gone[2]);
  EXPECT_FALSE(gone[1]);
  EXPECT_EQ(scheduler.Count(), 1u);
  Frame();
  EXPECT_EQ(Take(), (Trace{"theirs 1 frame"}));
  EXPECT_TRUE(scheduler.IsRunning(theirs));
}

// A body that stops itself (directly or through a callback it triggers) keeps running up to its
// next wait, and its frame is destroyed only after the step has returned.
Routine StopsItself(RoutineTest* t, const RoutineHandle* self, bool* gone, std::function<void()> stop) {
  DestroyFlag flag{gone};
  // Start returns the handle only after the body reaches its first wait, so *self is not filled in
  // until the routine is resumed from here.
  co_await NextFrame{};
  t->Mark("before");
  stop();
  // The stop shows in IsRunning at once, while the frame lives on because this code is still
  // executing in it.
  EXPECT_FALSE(t->scheduler.IsRunning(*self));
  EXPECT_FALSE(*gone);
  t->Mark("after stop");
  co_await NextFrame{};
  t->Mark("never");
}

// Stops the outer routine while the one it awaits is executing. Both frames have to last until the
// nested body reaches its next wait, after which neither continues.
Routine StopsFromNested(RoutineTest* t, const RoutineHandle* self, bool* gone) {
  DestroyFlag flag{gone};
  co_await [](RoutineTest* t, const RoutineHandle* self) -> Routine {
    co_await NextFrame{};
    t->Mark("nested");
    t->scheduler.Stop(*self);
    co_await NextFrame{};
    t->Mark("never");
  }(t, self);
  t->Mark("never");
}

TEST_F(RoutineTest, StopFromInsideItsOwnStepIsDeferred) {
  TestOwner other{"Other on Town/Shop"};
  RoutineHandle self;
  RoutineHandle nested;
  bool gone = false, siblingGone = false, nestedGone = false, otherGone = false;
  // The callback stops by owner, not by handle, so it also hits the sibling that is still waiting
  // for its turn in the same pass.
  self = scheduler.Start(&owner, StopsItself(this, &self, &gone, [&] { scheduler.StopAll(&owner); }));
  scheduler.Start(&owner, Forever("sibling", &siblingGone));
  scheduler.Start(&other, Forever("other", &otherGone));
  nested = scheduler.Start(&other, StopsFromNested(this, &nested, &nestedGone));
  Take();

  Frame();
  // No "sibling" line: it was started after the stopping routine, which cancelled it before its
  // turn in frame 1. The other owner's routines still get their step.
  EXPECT_EQ(Take(), (Trace{"before 1 frame", "after stop 1 frame", "other 1 frame", "nested 1 frame"}));
  EXPECT_TRUE(gone);
  EXPECT_TRUE(siblingGone);  // the owner's other routine went with the StopAll
  EXPECT_TRUE(nestedGone);
  EXPECT_FALSE(otherGone);
  EXPECT_EQ(scheduler.Count(), 1u);
  Frame();
  EXPECT_EQ(Take(), (Trace{"other 2 frame"}));
}

// With 0 frames it throws before its first wait, that is, inside the call to Start.
Routine Throws(int frames, bool* gone) {
  DestroyFlag flag{gone};
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  throw std::runtime_error("boom");
}

// The exception comes out of the co_await in the outer body, so it unwinds both routines, and the
// failure line is reached only if it was swallowed.
Routine ThrowsNested(bool* gone) {
  DestroyFlag flag{gone};
  bool innerGone = false;
  co_await Throws(1, &innerGone);
  ADD_FAILURE() << "continued after the nested routine threw";
}

// The predicate is first asked in the frame after the wait begins, hence 1 frame in the table
// below.
Routine ThrowsInPredicate(bool* gone) {
  DestroyFlag flag{gone};
  co_await WaitUntil{[]() -> bool { throw std::runtime_error("boom"); }};
  ADD_FAILURE() << "continued after the predicate threw";
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutineAndIsLoggedWithItsOwner) {
  struct Case {
    const char* name;
    std::function<Routine(bool*)> make;
    int frames;  // frames until it throws
  };
  const Case cases[] = {
      {"at start", [](bool* g) { return Throws(0, g); }, 0},
      {"later", [](bool* g) { return Throws(2, g); }, 2},
      {"nested", [](bool* g) { return ThrowsNested(g); }, 1},
      {"predicate", [](bool* g) { return ThrowsInPredicate(g); }, 1},
  };
  TestOwner mover{"Mover on Town/Player/Hands"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture for each case keeps the error count at exactly 1.
    LogCapture capture;
    bool gone = false, bystanderGone = false;
    scheduler.Start(&owner, Forever("bystander", &bystanderGone));
    // In the "at start" case the routine is already over when Start returns, and its handle must
    // simply read as not running.
    const RoutineHandle h = scheduler.Start(&mover, c.make(&gone));
    Frames(c.frames);
    EXPECT_TRUE(gone);
    EXPECT_FALSE(scheduler.IsRunning(h));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "routine of Mover on Town/Player/Hands: boom"));
    Take();
    Frame();
    // Time is not reset between cases, so the expected mark is built from the current frame
    // number.
    EXPECT_EQ(Take(), (Trace{"bystander " + std::to_string(Time::frameCount()) + " frame"}));
    // Destroys the bystander while the flag it points to is still in scope, and leaves the
    // scheduler empty for the next case.
    scheduler.Clear();
    EXPECT_TRUE(bystanderGone);
  }
}

// The owner is destroyed from inside its own routine (its destructor stops its routines), and
// the body then throws: the error must not read the dead owner.
Routine DestroysItsOwner(RoutineTest* t, std::unique_ptr<TestOwner>* owner) {
  co_await NextFrame{};
  // StopAll needs the owner pointer, so it comes before the reset. The body runs on afterwards
  // because a stop during its own step is deferred.
  t->scheduler.StopAll(owner->get());
  owner->reset();
  throw std::runtime_error("boom after owner left");
}

TEST_F(RoutineTest, ExceptionAfterTheOwnerLeftDoesNotReadTheOwner) {
  LogCapture capture;
  auto doomed = std::make_unique<TestOwner>("Doomed on Town/Crate");
  scheduler.Start(doomed.get(), DestroysItsOwner(this, &doomed));
  Frame();
  // Unlike the "routine of ..." message above, this one carries no owner name, as the owner is
  // gone when the error is logged.
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Exception in routine: boom after owner left"));
  EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(RoutineTest, HandlesGoStaleAndNeverNameALaterRoutine) {
  const RoutineHandle done = scheduler.Start(&owner, Steps("quick", 0));  // ends before waiting
  // A routine that ended inside Start still gets a real handle; only starting an empty Routine
  // gives an empty one.
  EXPECT_FALSE(done.Empty());
  EXPECT_FALSE(scheduler.IsRunning(done));
  EXPECT_TRUE(scheduler.Start(&owner, Routine{}).Empty());

  const RoutineHandle first = scheduler.Start(&owner, Steps("first", 1));
  Frame();
  EXPECT_FALSE(scheduler.IsRunning(first));
  bool gone = false;
  const RoutineHandle second = scheduler.Start(&owner, Forever("second", &gone));  // may reuse the slot
  // Both handles are stale by now. If a handle were matched by slot alone, one of these stops
  // could end the second routine.
  scheduler.Stop(first);
  scheduler.Stop(done);
  EXPECT_TRUE(scheduler.IsRunning(second));
  EXPECT_FALSE(gone);
  EXPECT_EQ(scheduler.Count(), 1u);
}

// Each frame it checks that its locals still hold its id and counts itself.
template <std::size_t N>
Routine CountsWithLocals(int id, std::vector<int>* frames) {
  // The array is used across a co_await, so it is stored in the coroutine frame and N sets the
  // frame's size: with 4-byte ints, 8, 600 or 2400 bytes of locals.
  std::array<int, N> locals;
  locals.fill(id);
  for (;;) {
    co_await NextFrame{};
    // Another routine sharing this memory would show up here as a foreign id.
    for (int v : locals) EXPECT_EQ(v, id) << "routine " << id;
    ++(*frames)[static_cast<std::size_t>(id)];
  }
}

// Frames of stopped routines are kept and given to routines started later (small, middling and
// frames too large to keep): every routine keeps its own state, stopped ones stop counting.
TEST_F(RoutineTest, RoutinesStartedInKeptFramesKeepTheirOwnState) {
  std::vector<int> frames(18, 0);
  std::vector<RoutineHandle> handles;
  const auto start = [&](int id) {
    if (id % 3 == 0) return scheduler.Start(&owner, CountsWithLocals<2>(id, &frames));
    if (id % 3 == 1) return scheduler.Start(&owner, CountsWithLocals<150>(id, &frames));
    return scheduler.Start(&owner, CountsWithLocals<600>(id, &frames));
  };
  for (int id = 0; id < 12; ++id) handles.push_back(start(id));
  Frames(2);
  // Stops 1, 3, 5, 7, 9 and 11, two of each size. The ids 12 to 17 started next are again two of
  // each size, so every kept frame has a possible taker.
  for (int id = 1; id < 12; id += 2) scheduler.Stop(handles[static_cast<std::size_t>(id)]);
  for (int id = 12; id < 18; ++id) handles.push_back(start(id));
  Frames(3);
  for (int id = 0; id < 18; ++id) {
    // Late starters see only the last 3 frames, stopped ones only the first 2, and the rest 2 + 3
    // = 5.
    const int expected = id >= 12 ? 3 : (id % 2 == 1 ? 2 : 5);
    EXPECT_EQ(frames[static_cast<std::size_t>(id)], expected) << "routine " << id;
  }
  EXPECT_EQ(scheduler.Count(), 12u);
}

TEST_F(RoutineTest, ClearAndSchedulerDestructionDestroyEveryFrame) {
  bool gone[3] = {};
  {
    RoutineScheduler local;
    local.Start(&owner, Forever("x", &gone[0]));
    local.Start(&owner, Nest(this, &gone[1], &gone[2]));
  }
  EXPECT_TRUE(gone[0] && gone[1] && gone[2]);

  bool cleared = false;
  // A null owner is accepted; such a routine is reached by Clear.
  scheduler.Start(nullptr, Forever("ownerless", &cleared));
  scheduler.Clear();
  EXPECT_TRUE(cleared);
  EXPECT_EQ(scheduler.Count(), 0u);
}

}  // namespace
}  // namespace platform::testing
