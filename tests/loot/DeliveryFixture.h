/*
 * Builds the player, pallets and receivers for the delivery tests and moves the player through
 * real physics frames. The Make functions wire components together as a scene would and return
 * plain structs of pointers to them. WalkTo and Stay both go through Step, which runs one frame
 * per physics step and then the test's `everyFrame` check. Items come from NewItem, which lists
 * them in `created` so that tests can find them by order of creation.
 */
#pragma once
#include <string>
#include <vector>

#include "LootFixture.h"
#include "loot/Hand.h"
#include "loot/ILootPayout.h"
#include "loot/IntervalLootSender.h"
#include "loot/ItemsConfig.h"
#include "loot/LootCollectTrigger.h"
#include "loot/LootCollector.h"
#include "loot/LootDropReceiver.h"
#include "loot/LootDropTrigger.h"
#include "loot/LootDropper.h"
#include "loot/PlayerHands.h"
#include "loot/PlayerInfo.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace loot_test {

// A payout that writes what it was asked to pay into the journal.
class RecordingPayout : public platform::Behaviour, public loot::ILootPayout {
 public:
  // Must be set before the first payout, as both functions use it unchecked. The vector belongs to
  // the test, which can let others write into it and so compare the order of events.
  std::vector<std::string>* journal = nullptr;
  void PayValue(int count, int value) override {
    journal->push_back("pay " + std::to_string(count) + " x " + std::to_string(value));
  }
  void PayFromTemplates(int count) override { journal->push_back("pay " + std::to_string(count) + " random"); }
  std::string_view TypeName() const override { return "RecordingPayout"; }
};

// The character with its carried stack and the places it walks between, built on the real loop:
// the character is a kinematic "Player" body moved with MovePosition, one physics step a frame.
class DeliveryTest : public LootTest {
 protected:
  // Serves as both the frame time and the time base for WalkTo and Stay, so distances and waits
  // match the steps really run.
  static constexpr float kStep = 0.02f;

  // These structs own nothing: the components belong to the scene, and the pointers are no longer
  // valid once `go` has been destroyed.
  struct Character {
    platform::GameObject* go = nullptr;
    loot::LootStorage* stack = nullptr;
    loot::LootCollector* collector = nullptr;
    loot::LootDropper* dropper = nullptr;
    loot::PlayerHands* hands = nullptr;
    std::vector<loot::Hand*> handList;
  };
  struct Pallet {
    platform::GameObject* go = nullptr;
    loot::LootStorage* pile = nullptr;
    loot::IntervalLootSender* sender = nullptr;
    loot::LootCollectTrigger* trigger = nullptr;
  };
  struct Receiver {
    platform::GameObject* go = nullptr;
    loot::LootStorage* storage = nullptr;
    loot::LootDropReceiver* receiver = nullptr;
    loot::LootDropTrigger* trigger = nullptr;
    platform::GameObject* target = nullptr;
  };

  DeliveryTest() { loot::PlayerInfo::ResetStatics(); }
  ~DeliveryTest() override {
    // Comes before the reset, and so while PlayerInfo's statics as well as `created` and
    // `everyFrame` still exist for whatever runs during the shutdown.
    ShutDown();
    loot::PlayerInfo::ResetStatics();
  }

  Character MakeCharacter(int capacity, int handCount = 1, platform::Vec3 at = platform::Vec3(-10, 0.5f, 0)) {
    Character c;
    c.go = engine().CreateGameObject("Player");
    c.go->tag = "Player";
    // Placed before the body and collider are added, so that they start here and not at the
    // origin.
    c.go->transform()->SetPosition(at);
    c.go->AddComponent<platform::Rigidbody>()->SetIsKinematic(true);
    c.go->AddComponent<platform::BoxCollider>()->size = platform::Vec3(0.5f);
    c.go->AddComponent<loot::PlayerInfo>();
    c.stack = c.go->AddComponent<loot::LootStorage>();
    c.stack->Init(loot::CollectionStorageParameters{capacity});
    for (int i = 0; i < handCount; ++i) {
      platform::GameObject* hand = engine().CreateGameObject("Hand" + std::to_string(i), c.go->transform());
      // Hands stand side by side, 0.6 m apart and half a metre in front: hand 0 at x = 0, hand 1
      // at x = 0.6.
      hand->transform()->SetLocalPosition(platform::Vec3(0.6f * static_cast<float>(i), 0, 0.5f));
      c.handList.push_back(hand->AddComponent<loot::Hand>());
    }
    // Nobody passes it the list of hands, so they are made first, as children of the same object.
    c.hands = c.go->AddComponent<loot::PlayerHands>();
    c.collector = c.go->AddComponent<loot::LootCollector>();
    c.collector->SetStorage(c.stack);
    c.collector->SetPresenter(c.hands);
    // Dropper and collector share one stack and one set of hands, so what the collector picks up
    // is what the dropper can give away.
    c.dropper = c.go->AddComponent<loot::LootDropper>();
    c.dropper->SetStorage(c.stack);
    c.dropper->SetPresenter(c.hands);
    return c;
  }

  loot::Loot* NewItem(platform::Vec3 at, const std::string& id = "TestBox") {
    // Each item is made from the same "TestBox" entry; `id` only replaces the model's id
    // afterwards, so an id needs no entry of its own.
    loot::Loot* item = loot::ItemsConfig::Get()->CreateItem("TestBox", at);
    item->Model.Id = id;
    // Named by its place in `created`: the first is "I0". Clearing `created` starts the numbers
    // again.
    item->gameObject()->name = "I" + std::to_string(created.size());
    created.emplace_back(item);
    return item;
  }

  Pallet MakePallet(platform::Vec3 at, int items, int capacity = 20) {
    Pallet p;
    p.go = engine().CreateGameObject("Pallet");
    p.go->transform()->SetPosition(at);
    auto* volume = p.go->AddComponent<platform::BoxCollider>();
    volume->isTrigger = true;
    volume->size = platform::Vec3(2.f);
    p.pile = p.go->AddComponent<loot::LootStorage>();
    p.pile->Init(loot::CollectionStorageParameters{capacity});
    p.sender = p.go->AddComponent<loot::IntervalLootSender>();
    p.sender->SetStorage(p.pile);
    p.trigger = p.go->AddComponent<loot::LootCollectTrigger>();
    p.trigger->SetSender(p.sender);
    // Each item lies 0.3 m above the one before, so the last one added is on top. Keep `items`
    // within `capacity`, as nothing here checks that an item fitted.
    for (int i = 0; i < items; ++i)
      p.pile->Add(platform::Ref<loot::Loot>(NewItem(at + platform::Vec3(0, 0.3f * i, 0))));
    return p;
  }

  // A receiver behind a 2 m volume; `presenter` (added to the receiver's object) may be null.
  template <class Presenter = void>
  Receiver MakeReceiver(platform::Vec3 at, int capacity, const std::string& id = "") {
    Receiver r;
    r.go = engine().CreateGameObject("Receiver");
    r.go->transform()->SetPosition(at);
    auto* volume = r.go->AddComponent<platform::BoxCollider>();
    volume->isTrigger = true;
    volume->size = platform::Vec3(2.f);
    r.target = engine().CreateGameObject("Target", r.go->transform());
    // 1.5 m ahead while the volume reaches only 1 m, so the target lies outside the area where the
    // player stands.
    r.target->transform()->SetLocalPosition(platform::Vec3(0, 0.5f, 1.5f));
    r.storage = r.go->AddComponent<loot::LootStorage>();
    r.storage->Init(loot::CollectionStorageParameters{capacity});
    r.receiver = r.go->AddComponent<loot::LootDropReceiver>();
    r.receiver->SetStorage(r.storage);
    r.receiver->SetReceiveItemId(id);
    // With the default `void` this block is not compiled at all and the receiver gets no
    // presenter. Any type given must have SetTargetPoint.
    if constexpr (!std::is_void_v<Presenter>) {
      auto* presenter = r.go->AddComponent<Presenter>();
      presenter->SetTargetPoint(r.target->transform());
      r.receiver->SetPresenter(presenter);
    }
    r.trigger = r.go->AddComponent<loot::LootDropTrigger>();
    r.trigger->SetReceiver(r.receiver);
    return r;
  }

  // Moves the character in straight kinematic steps of at most `speed` × step to `to`.
  void WalkTo(const Character& c, platform::Vec3 to, float speed = 4.f) {
    auto* body = c.go->GetComponent<platform::Rigidbody>();
    // The limit keeps a body that cannot arrive from hanging the test. The function then returns
    // without reporting it, so check the position where it matters.
    for (int guard = 0; guard < 10000; ++guard) {
      // Read anew each round, because MovePosition takes effect only in the physics step. At the
      // default speed a step is 4 × 0.02 = 0.08 m, so 3 m take 38 frames, the last one shorter.
      const platform::Vec3 at = body->position();
      const float left = platform::Distance(at, to);
      // Also keeps the division by `left` below away from zero when the character is already
      // there.
      if (left < 1e-4f) return;
      const float step = std::min(left, speed * kStep);
      body->MovePosition(at + (to - at) / left * step);
      Step(1);
    }
  }
  // Rounded rather than cut off, so 1.2 / 0.02 gives 60 frames even if the float result falls just
  // short of it.
  void Stay(float seconds) { Step(static_cast<int>(std::lround(seconds / kStep))); }
  // One frame of one physics step, then the per-frame check.
  void Step(int n) {
    for (int i = 0; i < n; ++i) {
      Frames(1, kStep);
      if (everyFrame) everyFrame();
    }
  }
  static std::vector<std::string> Ids(const loot::LootStorage& s) {
    std::vector<std::string> out;
    // A destroyed item keeps its place as "dead", so a test sees it in the list instead of a
    // shorter one.
    for (const auto& ref : s.Collection) out.push_back(ref ? ref->gameObject()->name : "dead");
    return out;
  }

  // References rather than raw pointers, so an item destroyed during a test can be told from a
  // live one.
  std::vector<platform::Ref<loot::Loot>> created;
  // Optional. Runs after each frame made by Step, so a rule can be checked while items are in
  // flight; frames run by calling Frames directly skip it.
  std::function<void()> everyFrame;
};

}  // namespace loot_test
