/*
 * Builds small physics scenes out of boxes and turns what they report into text that a test can
 * count and compare. Box ties the spy of each object it makes to the fixture's one journal, so the
 * entries of different objects stand there in the order their callbacks ran. A test advances the
 * scene with Steps and then reads the journal directly or through Spy and Count.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "support/SceneFixture.h"

namespace physics_test {

using namespace platform;

// Records trigger and collision callbacks as "<object>:<Callback>:<other object>".
class ContactSpy : public Behaviour {
  PT_REFLECT(physics_test, ContactSpy)

 public:
  std::vector<std::string>* journal = nullptr;
  std::function<void(const std::string&, Collider*)> hook;
  Collision lastCollision;

  void OnTriggerEnter(Collider* other) override { Note("Enter", other); }
  void OnTriggerStay(Collider* other) override { Note("Stay", other); }
  void OnTriggerExit(Collider* other) override { Note("Exit", other); }
  void OnCollisionEnter(const Collision& c) override {
    lastCollision = c;
    Note("Collision", c.collider);
  }

  // Matches the start of each line with both colons, so "Enter" counts "Mover:Enter:Trigger" but
  // not "Mover:Exit:Trigger". Objects that share a name are counted together.
  int Count(const std::string& what) const {
    int n = 0;
    for (auto& line : *journal)
      if (line.rfind(gameObject()->name + ":" + what + ":", 0) == 0) ++n;
    return n;
  }

 private:
  void Note(const std::string& what, Collider* other) {
    journal->push_back(gameObject()->name + ":" + what + ":" + other->gameObject()->name);
    // Runs after the entry is written, so a hook that throws or destroys an object still leaves
    // its line in the journal.
    if (hook) hook(what, other);
  }
};

enum class BodyKind { Static, Kinematic, Dynamic };

class PhysicsTest : public testing_support::SceneTest {
 protected:
  static constexpr float kStep = 0.02f;
  // Quit while the journal still exists: shutdown ends trigger pairs too.
  ~PhysicsTest() override { ShutDown(); }

  PhysicsWorld& world() { return PhysicsWorld::Get(); }

  // A box object at `position`; a Rigidbody unless static; a spy writing to `journal`.
  GameObject* Box(const std::string& name, Vec3 position, Vec3 size, BodyKind kind, bool trigger = false,
                  int layer = 0) {
    GameObject* go = engine().CreateGameObject(name);
    go->layer = layer;
    go->transform()->SetPosition(position);
    if (kind != BodyKind::Static) {
      auto* rb = go->AddComponent<Rigidbody>();
      rb->SetIsKinematic(kind == BodyKind::Kinematic);
    }
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    go->AddComponent<ContactSpy>()->journal = &journal;
    return go;
  }

  GameObject* Ground(float top = 0.f) {
    // The box is 1 high, so its centre goes half a unit below the wanted surface: top = 0 gives y
    // = -0.5.
    return Box("Ground", Vec3(0, top - 0.5f, 0), Vec3(40, 1, 40), BodyKind::Static);
  }

  static ContactSpy* Spy(GameObject* go) { return go->GetComponent<ContactSpy>(); }
  static Rigidbody* Body(GameObject* go) { return go->GetComponent<Rigidbody>(); }

  // Runs n frames of exactly one physics step each.
  void Steps(int n) { Frames(n, kStep); }

  std::vector<std::string> journal;
};

}  // namespace physics_test
