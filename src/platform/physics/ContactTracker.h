#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Ref.h"

class btCollisionDispatcher;

namespace platform {

class Behaviour;
class PhysicsWorld;

// Works out trigger enter/stay/exit and collision enter after each step by diffing the
// overlapping collider pairs with the previous step's, and delivers them to every enabled
// behaviour on both objects (and on the body's object when the collider sits on a child).
//
// When a collider leaves the simulation its pairs end:
// - disabled (collider switched off, object deactivated, body changed): both sides get
//   OnTriggerExit at the next trigger pass; behaviours that are themselves disabled or
//   inactive get nothing.
// - destroyed: the other side gets OnTriggerExit at once, while the destroyed collider still
//   exists (so the argument is valid); the destroyed side gets nothing.
// - teleported away: an ordinary exit at the next pass.
// Callbacks may destroy or disable anything: events are snapshots and every handle is checked
// again before each call.
class ContactTracker {
 public:
  explicit ContactTracker(PhysicsWorld& world) : _world(world) {}

  void Process(btCollisionDispatcher& dispatcher);
  void ColliderRemoved(Collider* c);
  void ColliderDestroyed(Collider* c);

 private:
  enum class Kind { Enter, Stay, Exit, Collision };
  struct Pair {
    std::uint64_t key;   // (lower slot << 32) | higher slot
    Vec3 point, normal;  // solid contacts: a contact point, normal from the higher slot's side
  };
  struct Ended {
    Ref<Collider> a, b;
  };
  struct Event {
    Kind kind;
    Ref<Collider> self, other;
    Vec3 point, normal, relativeVelocity;
  };

  void Collect(btCollisionDispatcher& dispatcher);
  void Diff(std::vector<Pair>& current, std::vector<Pair>& previous, bool triggers);
  void Queue(Kind kind, Collider* self, Collider* other, Vec3 point = Vec3Zero, Vec3 normal = Vec3Zero);
  void Deliver(const Event& e);
  static void Purge(std::vector<Pair>& pairs, int slot, std::vector<Ended>* ended, PhysicsWorld& world);

  PhysicsWorld& _world;
  std::vector<Pair> _triggers, _previousTriggers, _solids, _previousSolids;
  std::vector<Ended> _ended;
  std::vector<Event> _events;
  std::vector<std::vector<Ref<Behaviour>>> _targets;  // one buffer per nesting depth
  int _depth = 0;
};

}  // namespace platform
