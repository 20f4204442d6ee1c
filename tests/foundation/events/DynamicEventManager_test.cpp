/*
 * Exercises the event channels that carry either one std::any value or an ObjectArray. Callbacks
 * append to the fixture's call list, and each check drains that list, so an expectation covers
 * just the raises since the previous one. The cases cover passing by reference, the separation
 * from the EventManager array channel under the same key, and removal through enum keys, text keys
 * and handles.
 */
#include "foundation/events/DynamicEventManager.h"

#include <gtest/gtest.h>

#include <string>

#include "EventBusFixture.h"
#include "foundation/events/EventKeys.h"

namespace foundation {
namespace {

using testing::Calls;
using DynamicEventManagerTest = testing::EventBusTest;

TEST_F(DynamicEventManagerTest, ValueCallbacksReceiveExactlyTheRaisedObject) {
  const std::any* seen = nullptr;
  Calls kinds;
  DynamicEventManager::Add("V", [&](const std::any& value) {
    seen = &value;
    // Emptiness is tested first because type() of an empty std::any is typeid(void), whose name
    // depends on the implementation.
    kinds.push_back(!value.has_value() ? "empty" : value.type() == typeid(int) ? "int" : value.type().name());
  });
  std::any raised = 5;
  DynamicEventManager::Invoke("V", raised);
  // Equal addresses mean the callback saw the raiser's own object and no copy. The check has to
  // come before the next raise, which overwrites seen.
  EXPECT_EQ(seen, &raised);
  DynamicEventManager::Invoke("V", std::any());
  DynamicEventManager::Invoke("V", 7);
  EXPECT_EQ(kinds, (Calls{"int", "empty", "int"}));
}

TEST_F(DynamicEventManagerTest, TheTwoArrayChannelsAndTheValueChannelAreDistinct) {
  DynamicEventManager::Add("K", ObjectArrayAction([this](ObjectArray&) { calls.push_back("dynamic array"); }));
  DynamicEventManager::Add("K", [this](const std::any&) { calls.push_back("dynamic value"); });
  EventManager::Add("K", ObjectArrayAction([this](ObjectArray&) { calls.push_back("object array"); }));

  // The argument's static type selects the channel: an ObjectArray goes to the array callbacks,
  // while the same array inside a std::any counts as a single value.
  ObjectArray args{1};
  DynamicEventManager::Invoke("K", args);
  EXPECT_EQ(TakeCalls(), (Calls{"dynamic array"}));
  EventManager::Invoke("K", args);
  EXPECT_EQ(TakeCalls(), (Calls{"object array"}));
  DynamicEventManager::Invoke("K", std::any(args));  // an array wrapped as one value
  EXPECT_EQ(TakeCalls(), (Calls{"dynamic value"}));
}

TEST_F(DynamicEventManagerTest, EnumKeysRemoveAndHandlesFollowTheSameRules) {
  ObjectAction value([this](const std::any& v) { calls.push_back(std::to_string(std::any_cast<int>(v))); });
  DynamicEventManager::Add(GameStatesEM::Paused, value);
  auto handle = DynamicEventManager::Add("Paused", value);
  DynamicEventManager::Invoke("Paused", 1);
  EXPECT_EQ(TakeCalls(), (Calls{"1", "1"}));
  // Invoking a handle disposes it. Of the two registrations of the same action, the one made
  // through the enum key stays, so 2 is recorded once.
  handle->Invoke();
  DynamicEventManager::Invoke(GameStatesEM::Paused, 2);
  EXPECT_EQ(TakeCalls(), (Calls{"2"}));
  DynamicEventManager::Remove(GameStatesEM::Paused, value);
  DynamicEventManager::Invoke("Paused", 3);
  EXPECT_TRUE(TakeCalls().empty());

  ObjectArrayAction array([this](ObjectArray& a) { calls.push_back(std::to_string(a.size())); });
  auto arrayHandle = DynamicEventManager::Add(CameraEM::StartShake, array);
  DynamicEventManager::Invoke(CameraEM::StartShake, ObjectArray{1, 2});
  // The raise above recorded size 2. After this disposal the one-element raise must add nothing,
  // so "2" remains the sole entry.
  arrayHandle->Invoke();
  DynamicEventManager::Invoke("StartShake", ObjectArray{1});
  EXPECT_EQ(TakeCalls(), (Calls{"2"}));
}

}  // namespace
}  // namespace foundation
