/*
 * Checks the components that join scene objects to the EventManager: senders raise a key, and
 * listeners turn a key into a callback. A listener takes its key when it subscribes, so the key
 * must be set before that, either on an inactive object or by switching the component off and on
 * again. The kinds differ in how long they listen: some only while enabled, the meta listener
 * until it is destroyed. The last test does the same for an event asset, which keeps its own
 * listeners.
 */
#include <gtest/gtest.h>

#include "foundation/listeners/CustomEventListeners.h"
#include "foundation/listeners/CustomEventSenders.h"
#include "platform/data/Resources.h"
#include "support/SceneFixture.h"

using namespace foundation;

namespace {

class EventComponentsTest : public testing_support::SceneTest {
 protected:
  // The new object is active, so a listener added this way may have subscribed with its default
  // key before the caller can set one. Tests that need the key in place first add the component to
  // an inactive object instead.
  template <class T>
  T* Add(const std::string& name) {
    return engine().CreateGameObject(name)->AddComponent<T>();
  }
};

TEST_F(EventComponentsTest, EnableTimeListenersHearOnlyWhileEnabled) {
  auto* main = Add<MainEventListener>("Main");
  main->_event = MainEnumEvent::Win;
  int wins = 0;
  main->_callback.AddListener([&wins] { ++wins; });
  // Subscribed at the first OnEnable with the default key; re-enable to pick up the new one.
  main->SetEnabled(false);
  main->SetEnabled(true);
  EventManager::Invoke(MainEnumEvent::Win);
  EventManager::Invoke("Win");  // the text of the member is the same key
  EXPECT_EQ(wins, 2);
  main->SetEnabled(false);
  EventManager::Invoke(MainEnumEvent::Win);
  EXPECT_EQ(wins, 2);
}

TEST_F(EventComponentsTest, MetaListenerHearsWhileDisabledUntilDestroyed) {
  platform::GameObject* go = engine().CreateGameObject("Meta");
  // Inactive, so that Awake waits until the key and the response are set.
  go->SetActive(false);
  auto* meta = go->AddComponent<MetaEventListener>();
  meta->_event = MetaEvents::PlayerSpeedUpgraded;
  int heard = 0;
  meta->_response.AddListener([&heard] { ++heard; });
  go->SetActive(true);  // created (Awake) with its key in place
  meta->SetEnabled(false);
  EventManager::Invoke(MetaEvents::PlayerSpeedUpgraded);
  EXPECT_EQ(heard, 1);
  engine().Destroy(go);
  // Destroy is not immediate; the frame lets it take effect before the key is raised again.
  Frames(1);
  EventManager::Invoke(MetaEvents::PlayerSpeedUpgraded);
  EXPECT_EQ(heard, 1);
}

TEST_F(EventComponentsTest, SendersRaiseTheirKeys) {
  std::vector<bool> flags;
  auto handle = EventManager::Add<bool>("Flag", TypedAction<bool>([&flags](bool f) { flags.push_back(f); }));
  auto* boolSender = Add<CustomBoolSender>("B");
  boolSender->_eventName = "Flag";
  // Without an argument the sender raises its own value, which is true when only the name has been
  // set.
  boolSender->Send();
  boolSender->Send(false);
  EXPECT_EQ(flags, (std::vector<bool>{true, false}));

  int pauses = 0, opened = 0;
  auto h2 = EventManager::Add(MainEnumEvent::Pause, NoArgAction([&pauses] { ++pauses; }));
  auto h3 = EventManager::Add("Stage_Unlocked_2", NoArgAction([&opened] { ++opened; }));
  auto* mainSender = Add<MainVoidSender>("M");
  mainSender->_event = MainEnumEvent::Pause;
  mainSender->Send();
  auto* voidSender = Add<CustomVoidSender>("V");
  voidSender->_eventName = "Stage_Unlocked_2";
  voidSender->Send();
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(opened, 1);
  handle->Invoke();
  h2->Invoke();
  h3->Invoke();
}

TEST_F(EventComponentsTest, VoidListenerPairsWithVoidSender) {
  platform::GameObject* go = engine().CreateGameObject("L");
  // Activated only after the name is set, so the listener subscribes to "Currency_Added" and not
  // to its default.
  go->SetActive(false);
  auto* listener = go->AddComponent<CustomVoidListener>();
  listener->_eventName = "Currency_Added";
  int heard = 0;
  listener->_callback.AddListener([&heard](Void) { ++heard; });
  go->SetActive(true);
  auto* sender = Add<CustomVoidSender>("S");
  sender->_eventName = "Currency_Added";
  sender->Send();
  EXPECT_EQ(heard, 1);
}

TEST_F(EventComponentsTest, CompositeListenerCallsTheRecordOfEachKey) {
  platform::GameObject* go = engine().CreateGameObject("C");
  go->SetActive(false);
  auto* composite = go->AddComponent<CompositeCustomVoidListener>();
  composite->_events.resize(2);
  composite->_events[0].eventName = "A";
  composite->_events[1].eventName = "B";
  std::string order;
  composite->_events[0].callback.AddListener([&order] { order += "a"; });
  composite->_events[1].callback.AddListener([&order] { order += "b"; });
  go->SetActive(true);
  // Raised against the order of the list, so "ba" shows that each key calls its own record and not
  // simply the first one.
  EventManager::Invoke("B");
  EventManager::Invoke("A");
  go->SetActive(false);
  // Switching the object off ends the subscriptions, so this adds no second "a".
  EventManager::Invoke("A");
  EXPECT_EQ(order, "ba");
}

TEST_F(EventComponentsTest, SendGameEventActionRaisesItsAsset) {
  auto* started = platform::Resources::Load<VoidEvent>("Assets/Events/GameStarted");
  struct Count : IGameEventListener<Void> {
    int n = 0;
    void OnEventInvoked(Void) override { ++n; }
  } count;
  started->RegisterListener(&count);
  auto* action = Add<SendGameEventAction>("Action");
  // With no event set, Fire does nothing; the single count below comes from the second call.
  action->Fire();
  action->_event = started;
  action->Fire();
  EXPECT_EQ(count.n, 1);
  // The asset holds a pointer to a local and comes from Resources, so it could outlive this test;
  // the listener must be taken off before it goes out of scope.
  started->UnregisterListener(&count);
}

}  // namespace
