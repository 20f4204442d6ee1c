/*
 * Checks cleanup handles that run their action once, the group that disposes them together, and
 * the property that gives out such a handle for each subscription. Counters and journals captured
 * by reference record how often and in what order the callbacks run. Much of it concerns
 * re-entrancy: callbacks that clear, extend or destroy the very object that is calling them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "support/SceneFixture.h"

using platform::CompositeDisposable;
using platform::Disposable;
using platform::ReactiveProperty;

namespace {

class DisposablesTest : public testing_support::SceneTest {};

TEST_F(DisposablesTest, CreateRunsItsActionOnceOnTheFirstDispose) {
  int runs = 0;
  Disposable d = Disposable::Create([&] { ++runs; });
  // Copies share one state, so disposing either marks both as disposed and the action cannot run a
  // second time.
  Disposable copy = d;
  EXPECT_FALSE(copy.IsDisposed());
  d.Dispose();
  copy.Dispose();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(copy.IsDisposed());
  // A default-made handle holds no action and counts as already disposed.
  EXPECT_TRUE(Disposable().IsDisposed());
}

TEST_F(DisposablesTest, CompositeDisposesAllAndStaysClosed) {
  int runs = 0;
  CompositeDisposable group;
  for (int i = 0; i < 3; ++i) group.Add(Disposable::Create([&] { ++runs; }));
  EXPECT_EQ(group.Count(), 3u);
  group.Dispose();
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(group.Count(), 0u);
  EXPECT_TRUE(group.IsDisposed());
  group.Add(Disposable::Create([&] { ++runs; }));  // too late: disposed at once
  EXPECT_EQ(runs, 4);
  EXPECT_EQ(group.Count(), 0u);
}

TEST_F(DisposablesTest, ClearDisposesMembersButKeepsTheGroupOpen) {
  int runs = 0;
  CompositeDisposable group;
  group.Add(Disposable::Create([&] { ++runs; }));
  group.Clear();
  EXPECT_EQ(runs, 1);
  group.Add(Disposable::Create([&] { ++runs; }));
  // Still 1: after Clear, unlike after Dispose, a new member is held and not run on arrival.
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(group.Count(), 1u);
  Disposable kept = Disposable::Create([&] { runs += 10; });
  group.Add(kept);
  // Remove also disposes what it takes out: the step of 10 brings runs from 1 to 11. A second
  // Remove finds nothing and returns false.
  EXPECT_TRUE(group.Remove(kept));
  EXPECT_EQ(runs, 11);
  EXPECT_FALSE(group.Remove(kept));
}

TEST_F(DisposablesTest, MembersDisposedElsewhereNoLongerCount) {
  CompositeDisposable group;
  Disposable d = Disposable::Create([] {});
  group.Add(d);
  d.Dispose();
  // The group was not told of the dispose, yet its count covers live members only.
  EXPECT_EQ(group.Count(), 0u);
}

// A clear from inside a clear: what the action added meanwhile is disposed by the inner clear, the
// rest by the outer one, each once; the group stays open and its kept lists hold no old member.
TEST_F(DisposablesTest, ClearFromInsideAClearDisposesEveryMemberOnce) {
  CompositeDisposable group;
  std::vector<char> disposed;
  group.Add(Disposable::Create([&] {
    disposed.push_back('A');
    group.Add(Disposable::Create([&] { disposed.push_back('B'); }));
    group.Clear();
  }));
  // Added after A, so it is still pending in the outer clear when A's action starts the inner one.
  group.Add(Disposable::Create([&] { disposed.push_back('C'); }));
  group.Clear();
  EXPECT_EQ(disposed, (std::vector<char>{'A', 'B', 'C'}));
  EXPECT_EQ(group.Count(), 0u);
  group.Add(Disposable::Create([&] { disposed.push_back('D'); }));
  EXPECT_EQ(group.Count(), 1u);
  // The first clear runs D and the second finds nothing; a member left over from the nested clears
  // would show up again here.
  group.Clear();
  group.Clear();
  EXPECT_EQ(disposed, (std::vector<char>{'A', 'B', 'C', 'D'}));
}

TEST_F(DisposablesTest, DisposeActionMayTouchItsOwnGroup) {
  CompositeDisposable group;
  int runs = 0;
  group.Add(Disposable::Create([&] {
    ++runs;
    group.Add(Disposable::Create([&] { ++runs; }));  // group is already closed: runs at once
  }));
  group.Dispose();
  EXPECT_EQ(runs, 2);
}

TEST_F(DisposablesTest, PropertyEmitsCurrentValueOnSubscribeThenChangesOnly) {
  ReactiveProperty<float> p(3.f);
  std::vector<float> seen;
  Disposable d = p.Subscribe([&](float v) { seen.push_back(v); });
  p.SetValue(3.f);  // equal: nobody hears it
  p.SetValue(1.5f);
  p.SetValueAndForceNotify(1.5f);
  d.Dispose();
  p.SetValue(7.f);
  // The 3 comes from subscribing and the first 1.5 from the change; the second was forced although
  // equal. The 7 is stored but came after the handle was disposed.
  EXPECT_EQ(seen, (std::vector<float>{3.f, 1.5f, 1.5f}));
  EXPECT_EQ(p.Value(), 7.f);
  EXPECT_FALSE(p.HasObservers());
}

TEST_F(DisposablesTest, PropertyDisposeCompletesSubscribersAndEndsTheCell) {
  ReactiveProperty<std::string> p("a");
  int completed = 0;
  std::vector<std::string> seen;
  Disposable d = p.Subscribe([&](const std::string& v) { seen.push_back(v); }, [&] { ++completed; });
  p.Dispose();
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(d.IsDisposed());
  // A disposed property passes on no more values; a late subscriber gets only the completion,
  // which raises the count to 2.
  p.SetValue("b");
  int late = 0;
  Disposable after = p.Subscribe([&](const std::string&) { ++late; }, [&] { ++completed; });
  EXPECT_EQ(late, 0);
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(seen, (std::vector<std::string>{"a"}));
}

TEST_F(DisposablesTest, PropertySubscribersMayChangeTheListAndTheValueWhileNotified) {
  ReactiveProperty<int> p(0);
  std::vector<std::string> journal;
  Disposable first, second, added;
  // The test on v keeps the nested SetValue(2) from recursing further.
  first = p.Subscribe([&](int v) {
    journal.push_back("first " + std::to_string(v));
    if (v == 1) {
      second.Dispose();
      added = p.Subscribe([&](int w) { journal.push_back("added " + std::to_string(w)); });
      p.SetValue(2);  // nested notification
    }
  });
  second = p.Subscribe([&](int v) { journal.push_back("second " + std::to_string(v)); });
  // Drops the 0 that each subscriber received on subscribing.
  journal.clear();
  p.SetValue(1);
  // "second" is disposed before its turn and never hears 1. "added" gets 1 as the current value on
  // subscribing, then 2 from the nested round, and the outer round must not call it again.
  EXPECT_EQ(journal, (std::vector<std::string>{"first 1", "added 1", "first 2", "added 2"}));
}

TEST_F(DisposablesTest, PropertyDestroyedByItsSubscriberStopsTheNotification) {
  auto p = std::make_unique<ReactiveProperty<int>>(0);
  int later = 0;
  // The returned handle is dropped, yet the subscription stays active: dropping a handle does not
  // dispose it.
  p->Subscribe([&](int v) {
    if (v == 1) p.reset();
  });
  Disposable handle = p->Subscribe([&](int) { ++later; });
  // Forgets the 0 delivered on subscribing, so any count from here on would mean the notification
  // went on after the property was destroyed.
  later = 0;
  p->SetValue(1);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(later, 0);
  handle.Dispose();  // the handle outlives its source safely
}

}  // namespace
