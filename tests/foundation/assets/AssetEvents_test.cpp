/*
 * Checks events that live as shared assets: listeners register with an event, Invoke calls them,
 * and components connect scene objects to it. A VoidListener is registered only while it is
 * enabled and its object active, and a VoidEventSender raises whichever event it has been given.
 * Tests load the same GameStarted asset by path, so what they register on it has to be gone again
 * by their end.
 */
#include <gtest/gtest.h>

#include "foundation/assets/GameEventListeners.h"
#include "platform/data/Resources.h"
#include "support/SceneFixture.h"

using foundation::IGameEventListener;
using foundation::IntEvent;
using foundation::Void;
using foundation::VoidEvent;

namespace {

// Registered by address, so it must be unregistered before it goes out of scope.
struct Counter : IGameEventListener<int> {
  std::vector<int> heard;
  void OnEventInvoked(int v) override { heard.push_back(v); }
};

class AssetEventsTest : public testing_support::SceneTest {};

TEST_F(AssetEventsTest, ListenerRegisteredTwiceHearsOnce) {
  IntEvent* score = platform::Resources::Load<IntEvent>("Assets/Events/Score");
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->name, "Score");
  Counter c;
  score->RegisterListener(&c);
  score->RegisterListener(&c);
  score->Invoke();  // the asset's own value
  score->Invoke(7);
  EXPECT_EQ(c.heard, (std::vector<int>{5, 7}));
  // Registering twice made one entry, so one call removes it; the second finds nothing and does no
  // harm.
  score->UnregisterListener(&c);
  score->UnregisterListener(&c);
  score->Invoke(1);
  EXPECT_EQ(c.heard.size(), 2u);
}

TEST_F(AssetEventsTest, AssetsAreSharedByIdentity) {
  // One path gives one object, which is how a sender and a listener that load the event separately
  // still meet.
  EXPECT_EQ(platform::Resources::Load("Assets/Events/GameStarted"),
            platform::Resources::Load("Assets/Events/GameStarted"));
  EXPECT_EQ(platform::Resources::Load("Assets/Events/NoSuchEvent"), nullptr);
}

TEST_F(AssetEventsTest, VoidListenerHearsOnlyWhileEnabled) {
  auto* started = platform::Resources::Load<VoidEvent>("Assets/Events/GameStarted");
  platform::GameObject* go = engine().CreateGameObject("Listener");
  // The listener registers when it becomes active, so its event has to be set first.
  go->SetActive(false);
  auto* listener = go->AddComponent<foundation::VoidListener>();
  listener->_gameEvent = started;
  int heard = 0;
  listener->_response.AddListener([&heard](Void) { ++heard; });
  go->SetActive(true);
  started->Invoke();
  EXPECT_EQ(heard, 1);
  listener->SetEnabled(false);
  started->Invoke();
  EXPECT_EQ(heard, 1);
  listener->SetEnabled(true);
  started->Invoke();
  EXPECT_EQ(heard, 2);
  engine().Destroy(go);
  // Destroy is deferred; the frame lets it take effect and the listener drop out of the event.
  Frames(1);
  EXPECT_EQ(started->ListenerCount(), 0u);
  started->Invoke();  // no listener left: nothing happens
}

TEST_F(AssetEventsTest, ResponseThatDisablesListenersLetsTheRaiseComplete) {
  auto* started = platform::Resources::Load<VoidEvent>("Assets/Events/GameStarted");
  std::vector<foundation::VoidListener*> listeners;
  int heard = 0;
  for (int i = 0; i < 3; ++i) {
    platform::GameObject* go = engine().CreateGameObject("L" + std::to_string(i));
    go->SetActive(false);
    auto* l = go->AddComponent<foundation::VoidListener>();
    l->_gameEvent = started;
    listeners.push_back(l);
    go->SetActive(true);
  }
  for (auto* l : listeners) {
    l->_response.AddListener([&heard, &listeners](Void) {
      ++heard;
      // Whichever listener hears first switches off all three, itself included, while Invoke is
      // still going through them. The event must cope with its list shrinking and skip those
      // removed, hence one call and not three.
      for (auto* other : listeners) other->gameObject()->SetActive(false);
    });
  }
  started->Invoke();
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(started->ListenerCount(), 0u);
}

TEST_F(AssetEventsTest, SenderRaisesItsEvent) {
  auto* started = platform::Resources::Load<VoidEvent>("Assets/Events/GameStarted");
  struct VoidCounter : IGameEventListener<Void> {
    int n = 0;
    void OnEventInvoked(Void) override { ++n; }
  } counter;
  started->RegisterListener(&counter);
  platform::GameObject* go = engine().CreateGameObject("Sender");
  auto* sender = go->AddComponent<foundation::VoidEventSender>();
  sender->Send(Void{});  // no event set yet: nothing
  sender->_event = started;
  sender->SendVoid();
  EXPECT_EQ(counter.n, 1);
  // The counter is a local, and the event asset may outlive it.
  started->UnregisterListener(&counter);
}

}  // namespace
