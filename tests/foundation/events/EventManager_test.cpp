/*
 * Defines the behaviour of the event bus on its no-argument, typed and object-array channels.
 * Tests register callbacks under text or enum keys, raise the key and compare the drained call
 * list, whose order shows the order of registration. The most delicate cases change the subscriber
 * list while it is being raised: removal, growth, nesting and exceptions must neither skip a
 * remaining subscriber nor call a removed one. The fixture resets the bus around each test, so
 * tables start out absent.
 */
#include "foundation/events/EventManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "EventBusFixture.h"
#include "foundation/events/EventKeys.h"
#include "foundation/events/Void.h"

namespace foundation {
namespace {

using testing::Calls;
using EventManagerTest = testing::EventBusTest;

TEST_F(EventManagerTest, TextAndEnumKeysAddressTheSameCallbacks) {
  EventManager::Add("NextLevel", Record("text"));
  EventManager::Add(MainEnumEvent::NextLevel, Record("enum"));
  EventManager::Invoke(MainEnumEvent::NextLevel);
  EventManager::Invoke("NextLevel");
  EXPECT_EQ(TakeCalls(), (Calls{"text", "enum", "text", "enum"}));

  // The enum type is not part of the key: members that share a name share a key.
  EventManager::Add(MainEvents::Clear, Record("clear"));
  // Clear is 0 in MainEvents and 5 in MainEnumEvent, so this reaches the callback by name and not
  // by number.
  EventManager::Invoke(MainEnumEvent::Clear);
  EXPECT_EQ(TakeCalls(), (Calls{"clear"}));

  // A value without a name is addressed by its decimal number.
  EventManager::Add("42", Record("42"));
  EventManager::Add("-3", Record("-3"));
  EventManager::Invoke(static_cast<GameStatesEM>(42));
  EventManager::Invoke(static_cast<MetaEvents>(-3));
  EXPECT_EQ(TakeCalls(), (Calls{"42", "-3"}));
}

TEST_F(EventManagerTest, TextKeysAreExactAndTheEmptyTextIsAKey) {
  EventManager::Add("Win", Record("Win"));
  // Empty text is an ordinary key here and does not mean "no key".
  EventManager::Add("", Record("empty"));
  EventManager::Invoke("win");
  EventManager::Invoke("Win ");
  EXPECT_TRUE(TakeCalls().empty());
  EventManager::Invoke("");
  EventManager::Invoke(std::string("Win"));
  EXPECT_EQ(TakeCalls(), (Calls{"empty", "Win"}));
}

// Keys of every length up to 40 and keys that differ from them in one character at any place,
// enough of them for the key table to grow several times; enum keys found by their precomputed
// hash among them, on the no-argument and the typed channel.
TEST_F(EventManagerTest, ManyKeysOfEveryLengthReachOnlyTheirOwnCallbacks) {
  const std::string text = "Stage_Unlocked_District_Warehouse_Corner_";
  std::vector<std::string> keys;
  // The text has 41 characters, so even the longest prefix differs from the whole text.
  for (std::size_t length = 0; length <= 40; ++length) {
    keys.push_back(text.substr(0, length));
    for (std::size_t at = 0; at < length; at += 3) {
      // Starts from the key added last, so the marks add up: "Stage_U" yields "#tage_U", "#ta#e_U"
      // and "#ta#e_#". The text itself contains no '#', which keeps the keys distinct.
      std::string other = keys.back().substr(0, length);
      other[at] = '#';
      keys.push_back(other);
    }
  }
  for (const std::string& key : keys) EventManager::Add(key, Record(key));
  EventManager::Add("PrepareGame", Record("PrepareGame"));
  EventManager::Add<int>("Paused", [this](int v) { calls.push_back("Paused " + std::to_string(v)); });
  for (const std::string& key : keys) {
    EventManager::Invoke(key);
    // Each callback records its own key, so a lookup that confuses two keys shows up as a wrong or
    // an extra name.
    ASSERT_EQ(TakeCalls(), (Calls{key})) << '"' << key << '"';
  }
  EventManager::Invoke(MainEnumEvent::PrepareGame);
  EventManager::Invoke(GameStatesEM::Paused, 7);
  // A 42-character key that extends the registered ones. Nobody subscribed to it, so it must leave
  // no trace in the list below.
  EventManager::Invoke(text + "x");
  EXPECT_EQ(TakeCalls(), (Calls{"PrepareGame", "Paused 7"}));
}

struct Base {
  int id = 0;
};
// Converts implicitly to Base, so it would reach the Base callback if the channel were picked by
// convertibility instead of by exact type.
struct Derived : Base {};

TEST_F(EventManagerTest, TypedChannelReachesOnlyTheExactType) {
  EventManager::Add<int>("X", [this](int v) { calls.push_back("int " + std::to_string(v)); });
  EventManager::Add<float>("X", [this](float) { calls.push_back("float"); });
  EventManager::Add<Void>("X", [this](Void) { calls.push_back("void"); });
  EventManager::Add<Base>("X", [this](Base) { calls.push_back("base"); });
  EventManager::Add("X", Record("no-arg"));

  // The payload type is deduced from the argument: 5 selects int, 5.0f selects float. All the
  // listeners above share the key "X", so the type alone separates them.
  EventManager::Invoke("X", 5);
  EXPECT_EQ(TakeCalls(), (Calls{"int 5"}));
  EventManager::Invoke("X", 5.0f);
  EXPECT_EQ(TakeCalls(), (Calls{"float"}));
  EventManager::Invoke("X", 5.0);  // nobody listens for double
  EventManager::Invoke("X", Derived{});
  EXPECT_TRUE(TakeCalls().empty());
  EventManager::Invoke("X", Void{});
  EXPECT_EQ(TakeCalls(), (Calls{"void"}));
  EventManager::Invoke("X");
  EXPECT_EQ(TakeCalls(), (Calls{"no-arg"}));
  EventManager::Invoke(GameStatesEM::Paused, true);  // typed, enum key, nobody subscribed
  EXPECT_TRUE(TakeCalls().empty());
}

// Counts calls through bound member functions. Two bindings of the same object and method compare
// as the same action, which lambdas created separately do not offer.
struct Listener {
  int heard = 0;
  void OnEvent() { ++heard; }
  void OnValue(int v) { heard += v; }
};

TEST_F(EventManagerTest, SameCallbackTwiceAndDisposingOneHandleLeavesOne) {
  Listener listener;
  auto first = EventManager::Add("K", NoArgAction(&listener, &Listener::OnEvent));
  auto second = EventManager::Add("K", NoArgAction(&listener, &Listener::OnEvent));
  EventManager::Invoke("K");
  EXPECT_EQ(listener.heard, 2);
  second->Invoke();
  EventManager::Invoke("K");
  EXPECT_EQ(listener.heard, 3);
  second->Invoke();  // a second dispose does nothing
  EventManager::Invoke("K");
  // Two calls, then one, then one more make 4. Had the repeated dispose removed the equal
  // remaining entry, the count would have stayed at 3.
  EXPECT_EQ(listener.heard, 4);
}

TEST_F(EventManagerTest, HandleRemovesItsOwnEntryWhileRemoveTakesTheFirstSameOne) {
  NoArgAction a = Record("A");
  EventManager::Add("K", a);
  EventManager::Add("K", Record("B"));
  auto secondA = EventManager::Add("K", a);
  // The list is A, B, A. Dropping the handle's own entry leaves A, B, whereas a search for the
  // first equal action would leave B, A.
  secondA->Invoke();
  EventManager::Invoke("K");
  EXPECT_EQ(TakeCalls(), (Calls{"A", "B"}));

  EventManager::Add("K", a);
  EventManager::Remove("K", a);  // the first A, not the latest
  EventManager::Invoke("K");
  EXPECT_EQ(TakeCalls(), (Calls{"B", "A"}));

  // Bound member functions are the same operation however often they are bound.
  Listener listener;
  EventManager::Add<int>(MainEnumEvent::Win, {&listener, &Listener::OnValue});
  EventManager::Remove<int>("Win", {&listener, &Listener::OnValue});
  EventManager::Remove<int>("Win", {&listener, &Listener::OnValue});  // not registered any more
  EventManager::Invoke(MainEnumEvent::Win, 7);
  // The method adds the payload, so a surviving registration would have made this 7.
  EXPECT_EQ(listener.heard, 0);
}

TEST_F(EventManagerTest, SelfRemovalDuringRaiseSkipsNoOtherSubscriber) {
  // Once through the handle, once through Remove(key, action).
  for (bool byHandle : {true, false}) {
    // Without the reset, B and C of the first round would still be subscribed and would be called
    // again in the second.
    EventManager::ResetStatics();
    DisposeHandle handleA;
    // Declared before it is assigned because the lambda refers to it by reference. It has its
    // value by the time the callback runs, so Remove can find the registered entry.
    NoArgAction a;
    a = NoArgAction([&] {
      calls.push_back("A");
      if (byHandle) {
        handleA->Invoke();
      } else {
        EventManager::Remove("K", a);
      }
    });
    handleA = EventManager::Add("K", a);
    EventManager::Add("K", Record("B"));
    EventManager::Add("K", Record("C"));
    // If A's entry were closed up at once, B would slide into index 0 and the raise, moving on to
    // index 1, would miss it.
    EventManager::Invoke("K");
    EXPECT_EQ(TakeCalls(), (Calls{"A", "B", "C"})) << byHandle;
    EventManager::Invoke("K");
    EXPECT_EQ(TakeCalls(), (Calls{"B", "C"})) << byHandle;
  }
}

TEST_F(EventManagerTest, EntryRemovedLaterInTheListDuringRaiseIsNotCalled) {
  DisposeHandle handleC;
  EventManager::Add("K", [&] {
    calls.push_back("A");
    // Captured by reference and still empty when this callback is registered. It is filled below,
    // before the raise.
    handleC->Invoke();
  });
  EventManager::Add("K", Record("B"));
  handleC = EventManager::Add("K", Record("C"));
  EventManager::Invoke("K");
  EXPECT_EQ(TakeCalls(), (Calls{"A", "B"}));
}

TEST_F(EventManagerTest, CallbackAddedDuringRaiseIsCalledInTheSameRaise) {
  bool added = false;
  EventManager::Add("K", [&] {
    calls.push_back("A");
    if (!added) {
      added = true;
      // Enough new entries to make the list grow while A is still running.
      for (int i = 0; i < 20; ++i) EventManager::Add("K", Record("new"));
      // Recorded after the growth, so the running callback and its captures must survive the list
      // moving to new storage. It precedes the "new" entries because those run after A returns.
      calls.push_back("A done");
    }
  });
  EventManager::Invoke("K");
  Calls expected{"A", "A done"};
  expected.insert(expected.end(), 20, "new");
  EXPECT_EQ(TakeCalls(), expected);
}

TEST_F(EventManagerTest, NestedRaiseCompactsOnlyAfterTheOutermostRaise) {
  int depth = 0;
  DisposeHandle handleA;
  handleA = EventManager::Add("K", [&] {
    calls.push_back(depth == 0 ? "A outer" : "A inner");
    if (depth == 0) {
      ++depth;
      // A removes itself inside this inner raise. Closing the gap on the way out would leave B, C,
      // and the outer raise, continuing at index 1, would skip B. Compaction therefore waits for
      // the outermost raise.
      EventManager::Invoke("K");
      --depth;
    } else {
      handleA->Invoke();
    }
  });
  EventManager::Add("K", [&] { calls.push_back(depth == 0 ? "B outer" : "B inner"); });
  EventManager::Add("K", [&] { calls.push_back(depth == 0 ? "C outer" : "C inner"); });
  EventManager::Invoke("K");
  EXPECT_EQ(TakeCalls(), (Calls{"A outer", "A inner", "B inner", "C inner", "B outer", "C outer"}));
  EventManager::Invoke("K");
  EXPECT_EQ(TakeCalls(), (Calls{"B outer", "C outer"}));
}

TEST_F(EventManagerTest, ThrowingCallbackEndsTheRaiseAndReachesTheRaiser) {
  bool shouldThrow = true;
  DisposeHandle handleA;
  bool removeA = false;
  handleA = EventManager::Add("K", [&] {
    calls.push_back("A");
    if (removeA) handleA->Invoke();
  });
  EventManager::Add("K", [&] {
    calls.push_back("B");
    if (shouldThrow) throw std::runtime_error("boom");
  });
  EventManager::Add("K", Record("C"));

  // The exception passes through the raise unchanged, and C, which follows the thrower, is not
  // called.
  EXPECT_THROW(EventManager::Invoke("K"), std::runtime_error);
  EXPECT_EQ(TakeCalls(), (Calls{"A", "B"}));

  // A removal made before the throw is still completed: the list is compacted on the way out.
  removeA = true;
  EXPECT_THROW(EventManager::Invoke("K"), std::runtime_error);
  EXPECT_EQ(TakeCalls(), (Calls{"A", "B"}));
  // Reads the stored list directly, because from outside a removed entry that is merely skipped
  // looks the same as one that is gone. Three entries minus A leave 2.
  auto* list = SingleEventHandler::singleEvents.Find()->events.Find("K");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->StoredCount(), 2u);

  shouldThrow = false;
  EventManager::Invoke("K");
  EXPECT_EQ(TakeCalls(), (Calls{"B", "C"}));
}

TEST_F(EventManagerTest, RaisingAndRemovingWhatIsNotThereDoesNothing) {
  // No table exists yet on any channel.
  ObjectArray array;
  EventManager::Invoke("K");
  EventManager::Invoke("K", 1);
  EventManager::Invoke("K", array);
  // Builds a new action that was not registered, so removal has to cope with a missing table here
  // and with a missing key further down.
  EventManager::Remove("K", Record("A"));
  EventManager::Remove<int>("K", [](int) {});
  EventManager::Remove("K", ObjectArrayAction([](ObjectArray&) {}));

  // Tables exist, the key does not.
  EventManager::Add("Other", Record("other"));
  EventManager::Add<int>("Other", [](int) {});
  EventManager::Invoke("K");
  EventManager::Invoke("K", 1);
  EventManager::Remove("K", Record("A"));
  EXPECT_TRUE(TakeCalls().empty());

  // A handle outliving a reset is still safe to dispose.
  auto handle = EventManager::Add("K", Record("A"));
  EventManager::ResetStatics();
  // The reset discarded the entry this handle refers to, so disposing it must have no effect, also
  // on the subscription added next.
  handle->Invoke();
  EventManager::Add("K", Record("after reset"));
  EventManager::Invoke("K");
  EXPECT_EQ(TakeCalls(), (Calls{"after reset"}));
}

TEST_F(EventManagerTest, ObjectArrayCallbacksShareTheCallersArray) {
  ObjectArray args{1, std::string("two")};
  ObjectArray* seen = nullptr;
  EventManager::Add("K", ObjectArrayAction([&](ObjectArray& a) {
                      seen = &a;
                      // The growth is visible to the second callback under "K" and to the caller:
                      // two elements become three, hence "3" and the size check below.
                      a.push_back(3);
                    }));
  EventManager::Add(MainEnumEvent::Win,
                    ObjectArrayAction([&](ObjectArray& a) { calls.push_back(std::to_string(a.size())); }));
  EventManager::Add("K", ObjectArrayAction([&](ObjectArray& a) { calls.push_back(std::to_string(a.size())); }));
  EventManager::Invoke("K", args);
  EXPECT_EQ(seen, &args);
  EXPECT_EQ(args.size(), 3u);
  EXPECT_EQ(TakeCalls(), (Calls{"3"}));
  // A temporary array is accepted as well, and an empty one still reaches the callback.
  EventManager::Invoke(MainEnumEvent::Win, ObjectArray{});
  EXPECT_EQ(TakeCalls(), (Calls{"0"}));
}

}  // namespace
}  // namespace foundation
