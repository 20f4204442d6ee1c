/*
 * Verifies the container that collects dispose handles and releases them together. Subscriptions
 * and plain clean-up actions are added through AddTo or Add, then released by Dispose or by the
 * container's destructor, and later raises show which callbacks are still reachable. Harder cases
 * change the container while it is disposing, dispose it from inside a raise, and let one clean-up
 * throw.
 */
#include "foundation/events/EventDisposal.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "EventBusFixture.h"
#include "foundation/events/EventKeys.h"
#include "platform/log/Log.h"

namespace foundation {
namespace {

using testing::Calls;
using EventDisposalTest = testing::EventBusTest;

TEST_F(EventDisposalTest, DisposesInOrderAndStaysUsable) {
  EventDisposal disposal;
  disposal.Dispose();  // empty: nothing happens

  // The second round proves that a disposed container accepts new handles and does not run the old
  // ones again: a leftover clean-up would appear twice in the list.
  for (const char* round : {"first", "second"}) {
    AddTo(EventManager::Add(MainEnumEvent::Win, Record(std::string(round) + " win")), disposal);
    AddTo(EventManager::Add<int>("Score", [this](int) { calls.push_back("score"); }), disposal);
    AddTo(MakeDisposeHandle([this] { calls.push_back("clean-up 1"); }), disposal);
    AddTo(MakeDisposeHandle([this] { calls.push_back("clean-up 2"); }), disposal);
    EventManager::Invoke(MainEnumEvent::Win);
    disposal.Dispose();
    EXPECT_EQ(disposal.Count(), 0u);
    EventManager::Invoke(MainEnumEvent::Win);
    // Raised after disposal only, so "score" must be missing from the expected calls.
    EventManager::Invoke("Score", 1);
    EXPECT_EQ(TakeCalls(), (Calls{std::string(round) + " win", "clean-up 1", "clean-up 2"}));
  }
}

TEST_F(EventDisposalTest, HandleAddedByACleanUpIsDisposedInTheSameCall) {
  EventDisposal disposal;
  // Kept in a variable outside the container so that its disposed state can be checked at the end.
  auto late = MakeDisposeHandle([this] { calls.push_back("late"); });
  disposal.Add(MakeDisposeHandle([&] {
    calls.push_back("first");
    disposal.Add(late);
  }));
  disposal.Add(MakeDisposeHandle([this] { calls.push_back("second"); }));
  disposal.Dispose();
  // The container holds [first, second] when disposal starts, and running first appends late. Late
  // therefore runs after second, still within the same Dispose call.
  EXPECT_EQ(TakeCalls(), (Calls{"first", "second", "late"}));
  EXPECT_TRUE(late->IsDisposed());
}

TEST_F(EventDisposalTest, AddToReturnsTheSameHandle) {
  EventDisposal disposal;
  auto handle = EventManager::Add("K", Record("K"));
  EXPECT_EQ(AddTo(handle, disposal), handle);
  EXPECT_EQ(disposal.Count(), 1u);
}

TEST_F(EventDisposalTest, DisposingFromInsideARaiseStopsTheOwnersLaterCallbacks) {
  // An owner that turns itself off while handling an event.
  EventDisposal disposal;
  AddTo(EventManager::Add("K",
                          [&] {
                            calls.push_back("owner A");
                            disposal.Dispose();
                          }),
        disposal);
  EventManager::Add("K", Record("other"));
  AddTo(EventManager::Add("K", Record("owner B")), disposal);
  EventManager::Invoke("K");
  // The list is owner A, other, owner B. A's disposal removes both owner entries while the raise
  // is at A, so the raise continues with other and passes over B.
  EXPECT_EQ(TakeCalls(), (Calls{"owner A", "other"}));
  EventManager::Invoke("K");
  EXPECT_EQ(TakeCalls(), (Calls{"other"}));
}

TEST_F(EventDisposalTest, DestroyingTheDisposalUnsubscribesAndLogsAFailingCleanUp) {
  platform::LogCapture capture;
  {
    EventDisposal disposal;
    AddTo(EventManager::Add("K", Record("K")), disposal);
    // Placed between two subscriptions so that K2 staying silent proves a failing clean-up does
    // not stop the handles after it.
    disposal.Add(MakeDisposeHandle([] { throw std::runtime_error("clean-up failed"); }));
    AddTo(EventManager::Add("K", Record("K2")), disposal);
    // Ownership passes to moved, which is destroyed first at the closing brace. The failure has to
    // be caught and logged during that destruction, since an exception leaving a destructor
    // normally ends the program.
    EventDisposal moved = std::move(disposal);
  }
  EventManager::Invoke("K");
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "clean-up failed"));
}

}  // namespace
}  // namespace foundation
