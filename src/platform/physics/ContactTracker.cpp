/*
 * Turns Bullet's contact manifolds into callbacks on behaviours, one pass per Process call.
 * Collect reduces the manifolds to two sorted lists of collider pairs, Diff merges each with the
 * list kept from the last pass, and Queue stores the resulting events for Deliver to hand out.
 * Removals come in from the side: ColliderRemoved takes a collider's pairs out of the kept lists,
 * and ColliderDestroyed, called after it, turns the trigger pairs among them into immediate exits.
 * Pairs are known by slot numbers, so a slot must be purged before it is used again.
 */
#include "platform/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/Guard.h"
#include "platform/core/ScratchVector.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace platform {

namespace {
// Solid pairs count as touching within this gap (Bullet keeps points a little apart).
constexpr float kSolidContactGap = 0.01f;

// Undo the packing done in Collect: slots 3 and 7 give the key (3 << 32) | 7, from which Lo reads
// 3 and Hi reads 7.
int Lo(std::uint64_t key) { return static_cast<int>(key >> 32); }
int Hi(std::uint64_t key) { return static_cast<int>(key & 0xFFFFFFFFu); }

Vec3 BodyVelocity(Collider* c) {
  Rigidbody* rb = c->attachedRigidbody();
  return rb ? rb->velocity() : Vec3Zero;
}
}  // namespace

void ContactTracker::Process(btCollisionDispatcher& dispatcher) {
  _events.clear();
  // Pairs ended by removals go first, so a collider switched off and on again between two passes
  // gives its exit before its new enter.
  for (auto& e : _ended) {
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (!a || !b) continue;
    Queue(Kind::Exit, a, b);
    Queue(Kind::Exit, b, a);
  }
  _ended.clear();
  Collect(dispatcher);
  Diff(_triggers, _previousTriggers, true);
  Diff(_solids, _previousSolids, false);
  // From here on the sets just computed are "previous": removals during delivery purge them.
  std::swap(_triggers, _previousTriggers);
  std::swap(_solids, _previousSolids);
  // Deliver holds a reference into _events, so nothing may be appended during this loop. Removals
  // made by a callback write to _ended, and exits for destroyed colliders go straight to Deliver.
  for (std::size_t i = 0; i < _events.size(); ++i) Deliver(_events[i]);
  _events.clear();
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
  _triggers.clear();
  _solids.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    auto* p0 = static_cast<const PhysicsProxy*>(o0->getUserPointer());
    auto* p1 = static_cast<const PhysicsProxy*>(o1->getUserPointer());
    if (!p0 || !p1) continue;
    const bool trigger = p0->trigger || p1->trigger;
    auto& out = trigger ? _triggers : _solids;
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      // A manifold may hold points whose shapes are still apart, with a positive distance. A point
      // at 0.005 counts for a solid pair but not for a trigger, which needs touch or overlap.
      if (pt.getDistance() > (trigger ? 0.f : kSolidContactGap)) continue;
      Collider* c0 = PhysicsWorld::ColliderOfObject(o0, pt.m_index0);
      Collider* c1 = PhysicsWorld::ColliderOfObject(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1 || c0->_slot < 0 || c1->_slot < 0) continue;
      // The lower slot goes first whichever body Bullet lists first, so two colliders have the
      // same key in every pass and Diff can match them.
      const bool firstLow = c0->_slot < c1->_slot;
      const auto lo = static_cast<std::uint64_t>(firstLow ? c0->_slot : c1->_slot);
      const auto hi = static_cast<std::uint64_t>(firstLow ? c1->_slot : c0->_slot);
      // Bullet's normal points from body1 towards body0; store it from the higher slot's side.
      const Vec3 n = bullet::FromBt(pt.m_normalWorldOnB);
      out.push_back(Pair{(lo << 32) | hi, bullet::FromBt(pt.getPositionWorldOnB()), firstLow ? n : -n});
    }
  }
  for (auto* set : {&_triggers, &_solids}) {
    std::sort(set->begin(), set->end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });
    // Several contact points can give the same pair. unique only drops neighbours, so it needs the
    // sort above, as does the merge in Diff.
    set->erase(std::unique(set->begin(), set->end(), [](const Pair& a, const Pair& b) { return a.key == b.key; }),
               set->end());
  }
}

// Walks two lists sorted by key in step. With current {5, 9} and previous {5, 7}, key 5 is in both
// and stays, 7 is only in previous and exits, then 9 is only in current and enters.
void ContactTracker::Diff(std::vector<Pair>& current, std::vector<Pair>& previous, bool triggers) {
  std::size_t i = 0, j = 0;
  while (i < current.size() || j < previous.size()) {
    const bool takeCurrent = j >= previous.size() || (i < current.size() && current[i].key <= previous[j].key);
    const bool both = takeCurrent && j < previous.size() && current[i].key == previous[j].key;
    const Pair& p = takeCurrent ? current[i] : previous[j];
    Collider* lo = _world.ColliderAt(Lo(p.key));
    Collider* hi = _world.ColliderAt(Hi(p.key));
    if (lo && hi) {
      if (triggers) {
        const Kind kind = both ? Kind::Stay : (takeCurrent ? Kind::Enter : Kind::Exit);
        Queue(kind, lo, hi);
        Queue(kind, hi, lo);
      } else if (takeCurrent && !both) {
        // Solid pairs report only their beginning. The stored normal points towards the lower
        // slot, so the higher one gets it reversed.
        Queue(Kind::Collision, lo, hi, p.point, p.normal);
        Queue(Kind::Collision, hi, lo, p.point, -p.normal);
      }
    }
    if (takeCurrent) ++i;
    if (!takeCurrent || both) ++j;
  }
}

void ContactTracker::Queue(Kind kind, Collider* self, Collider* other, Vec3 point, Vec3 normal) {
  Event e{kind, Ref<Collider>(self), Ref<Collider>(other), point, normal, Vec3Zero};
  // Read while queueing, before any callback of this pass can change a velocity.
  if (kind == Kind::Collision) e.relativeVelocity = BodyVelocity(other) - BodyVelocity(self);
  _events.push_back(std::move(e));
}

// The handles are made from the slots here, so this has to run while the leaving collider still
// fills its slot.
void ContactTracker::Purge(std::vector<Pair>& pairs, int slot, std::vector<Ended>* ended, PhysicsWorld& world) {
  std::erase_if(pairs, [&](const Pair& p) {
    if (Lo(p.key) != slot && Hi(p.key) != slot) return false;
    if (ended)
      ended->push_back(Ended{Ref<Collider>(world.ColliderAt(Lo(p.key))), Ref<Collider>(world.ColliderAt(Hi(p.key)))});
    return true;
  });
}

void ContactTracker::ColliderRemoved(Collider* c) {
  Purge(_previousTriggers, c->_slot, &_ended, _world);
  // Solid pairs have no exit callback and are just forgotten; if the collider returns, the contact
  // counts as new.
  Purge(_previousSolids, c->_slot, nullptr, _world);
}

void ContactTracker::ColliderDestroyed(Collider* c) {
  // The other side hears the exit now, while `c` still exists. An other side that is being
  // destroyed too hears nothing, and nothing is heard while the engine quits.
  ScratchVector<Ref<Collider>> others;
  // Entries leave _ended before any callback runs, so Process won't send these exits a second time
  // and a callback may change _ended freely.
  std::erase_if(_ended, [&](const Ended& e) {
    if (e.a.Get() != c && e.b.Get() != c) return false;
    others->push_back(e.a.Get() == c ? e.b : e.a);
    return true;
  });
  const Engine* engine = Engine::TryCurrent();
  if (engine && engine->isQuitting()) return;
  for (auto& ref : *others) {
    Collider* o = ref.Get();
    if (!o || !o->gameObject()->activeInHierarchy() || o->isDestroying()) continue;
    Deliver(Event{Kind::Exit, ref, Ref<Collider>(c), Vec3Zero, Vec3Zero, Vec3Zero});
  }
}

void ContactTracker::Deliver(const Event& e) {
  Collider* self = e.self.Get();
  if (!self || !e.other) return;
  // A callback can destroy a collider and so enter Deliver again while this loop is still walking
  // its list; the depth picks a separate buffer.
  const int depth = _depth;
  if (static_cast<int>(_targets.size()) <= depth) _targets.emplace_back();
  {
    auto& targets = _targets[static_cast<std::size_t>(depth)];
    targets.clear();
    GameObject* go = self->gameObject();
    for (auto& comp : go->components())
      if (auto* b = dynamic_cast<Behaviour*>(comp.get())) targets.emplace_back(b);
    if (Rigidbody* rb = self->attachedRigidbody(); rb && rb->gameObject() != go)
      for (auto& comp : rb->gameObject()->components())
        if (auto* b = dynamic_cast<Behaviour*>(comp.get())) targets.emplace_back(b);
  }
  ++_depth;
  // The buffer is looked up anew on each use because a nested call may grow _targets and move its
  // elements.
  for (std::size_t i = 0; i < _targets[static_cast<std::size_t>(depth)].size(); ++i) {
    Behaviour* b = _targets[static_cast<std::size_t>(depth)][i].Get();
    Collider* other = e.other.Get();
    if (!other) break;
    if (!b || !b->isActiveAndEnabled()) continue;
    auto describe = [b, &e] {
      // Indexed by the value of Kind, so both must keep the same order: Kind::Exit is 2 and picks
      // OnTriggerExit.
      const char* names[] = {" OnTriggerEnter", " OnTriggerStay", " OnTriggerExit", " OnCollisionEnter"};
      return b->DescribeForLog() + names[static_cast<int>(e.kind)];
    };
    switch (e.kind) {
      case Kind::Enter:
        GuardedLazy(describe, [&] { b->OnTriggerEnter(other); });
        break;
      case Kind::Stay:
        GuardedLazy(describe, [&] { b->OnTriggerStay(other); });
        break;
      case Kind::Exit:
        GuardedLazy(describe, [&] { b->OnTriggerExit(other); });
        break;
      case Kind::Collision: {
        Collision c{other, other->attachedRigidbody(), other->gameObject(), e.point, e.normal, e.relativeVelocity};
        GuardedLazy(describe, [&] { b->OnCollisionEnter(c); });
        break;
      }
    }
  }
  --_depth;
}

}  // namespace platform
