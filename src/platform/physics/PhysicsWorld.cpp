/*
 * Keeps a Bullet world in line with the engine's colliders and bodies. A solid collider under a
 * registered body becomes part of that body's shape, while a trigger or a collider without a body
 * gets a Bullet object of its own. Attach and Detach make and drop this Bullet side, RebuildBody
 * assembles a body from its solids and settings, and the add and remove methods order these calls
 * so that shapes outlive Bullet's use of them. Proxies hung on the Bullet objects let the pair
 * filter see layers and bodies, and slots tie colliders to the contact tracking.
 */
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/ScratchVector.h"
#include "platform/log/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

namespace platform {

using bullet::FromBt;
using bullet::ToBt;

// Decides which broadphase pairs Bullet looks at (see PhysicsWorld::PairWanted).
class FilterCallback : public btOverlapFilterCallback {
 public:
  explicit FilterCallback(const PhysicsWorld& world) : _world(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    auto* pa = a ? static_cast<const PhysicsProxy*>(a->getUserPointer()) : nullptr;
    auto* pb = b ? static_cast<const PhysicsProxy*>(b->getUserPointer()) : nullptr;
    // An object without a proxy meets nothing, so the user pointer has to be set before an object
    // is added to the world.
    if (!pa || !pb) return false;
    return _world.PairWanted(pa, pb);
  }

 private:
  const PhysicsWorld& _world;
};

namespace {
// All bits set for both group and mask, so Bullet's own group test rejects nothing and the choice
// is left to PairWanted.
constexpr int kAllGroups = -1;

btTransform Pose(Vec3 p, Quat q) { return btTransform(ToBt(q), ToBt(p)); }

// Bullet's pools of contact manifolds and pair algorithms, made up front. The finished town has
// up to about 1,200 touching or overlapping pairs; a pool that runs out takes more from the heap.
// Bullet's default of 4,096 of each keeps 4.4 MB resident, these 1.6 MB.
btDefaultCollisionConstructionInfo PoolsForTheTown() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 1536;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 1536;
  return info;
}
}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : _engine(engine) {
  // The Bullet world keeps raw pointers to the dispatcher, broadphase and solver, so they are made
  // first. The members are declared in the same order, which destroys the world before them.
  _config = std::make_unique<btDefaultCollisionConfiguration>(PoolsForTheTown());
  _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
  _broadphase = std::make_unique<btDbvtBroadphase>();
  _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  _world =
      std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(), _config.get());
  _filter = std::make_unique<FilterCallback>(*this);
  _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_filter.get());
  // Static objects only get new bounds when they move (SyncColliders does that).
  _world->setForceUpdateAllAabbs(false);
  _world->setGravity(ToBt(_gravity));
  _contacts = std::make_unique<ContactTracker>(*this);
  _querySphere = std::make_unique<btSphereShape>(1.f);
  _queryObject = std::make_unique<btCollisionObject>();
  _queryObject->setCollisionShape(_querySphere.get());
  _physicsSystem = engine.AddSystem(FramePhase::Physics, "Physics step", [this] { Step(); });
  _contactSystem = engine.AddSystem(FramePhase::AfterPhysics, "Physics contacts", [this] { DeliverContacts(); });
}

PhysicsWorld::~PhysicsWorld() {
  // Both systems call into this object through a captured this, so they go before anything is
  // taken apart.
  _engine.RemoveSystem(_physicsSystem);
  _engine.RemoveSystem(_contactSystem);
  // Objects still registered here belong to components that outlive the world (none in a
  // normal shutdown); take them out of Bullet so nothing points into a dead world.
  for (Collider* c : _colliders)
    if (c) {
      // Without a rebuild, a solid collider's body is taken out of the simulation; rebuilding
      // would add it to this world again.
      Detach(c, false);
      c->_slot = -1;
    }
  for (Rigidbody* b : _bodies) {
    TakeOutOfSim(b);
    b->_registered = false;
  }
}

PhysicsWorld& PhysicsWorld::Get() { return Engine::Current().Service<PhysicsWorld>(); }

void PhysicsWorld::SetGravity(Vec3 g) {
  if (!bullet::IsFinite(g)) {
    Log::Warning("PhysicsWorld: ignored a non-finite gravity");
    return;
  }
  _gravity = g;
  _world->setGravity(ToBt(g));
  // Bullet hands new world gravity only to bodies that are awake, so sleeping ones are set here
  // and woken, or they would hang in place. Bodies outside the simulation pick up _gravity in
  // RebuildBody.
  for (Rigidbody* b : _bodies)
    if (b->_inSim && !b->_isKinematic && b->_useGravity) {
      b->_rb->setGravity(ToBt(g));
      b->_rb->activate(true);
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Warning("IgnoreLayerCollision: layers are 0..31");
    return;
  }
  // An unchanged setting stops here and spares the costly refilter of the whole world.
  if (GetIgnoreLayerCollision(a, b) == ignore) return;
  if (ignore) {
    // Both rows are written to keep the matrix symmetric: ignoring layers 3 and 5 sets bit 5 in
    // row 3 and bit 3 in row 5. PairWanted can then ask in either order.
    _ignore[a] |= 1u << b;
    _ignore[b] |= 1u << a;
  } else {
    _ignore[a] &= ~(1u << b);
    _ignore[b] &= ~(1u << a);
  }
  _refilter = true;  // existing broadphase pairs are filtered again before the next step
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (_ignore[a] >> b) & 1u;
}

// The order matters: once the second test has ruled out two missing bodies, equal pointers in the
// third mean one shared body. A trigger on a kinematic body still meets a static wall, because the
// fourth test applies only when both sides are solid.
bool PhysicsWorld::PairWanted(const PhysicsProxy* a, const PhysicsProxy* b) const {
  if (a->empty || b->empty) return false;
  if (!a->body && !b->body) return false;
  if (a->body == b->body) return false;
  if (!a->trigger && !b->trigger && !a->dynamic && !b->dynamic) return false;
  return !GetIgnoreLayerCollision(a->layer, b->layer);
}

int PhysicsWorld::simulatedBodyCount() const {
  int n = 0;
  for (Rigidbody* b : _bodies) n += b->_inSim ? 1 : 0;
  return n;
}

// Gives null for a free slot as well as for one out of range, so callers must check the result.
Collider* PhysicsWorld::ColliderAt(int slot) const {
  return (slot >= 0 && slot < static_cast<int>(_colliders.size())) ? _colliders[static_cast<std::size_t>(slot)]
                                                                   : nullptr;
}

// ---------------------------------------------------------------- registration

Rigidbody* PhysicsWorld::FindBodyFor(const Collider* c) const {
  // The search starts at the collider's own object and the nearest registered body wins. A body
  // that is not registered is passed over, so the collider falls to one further up, or to none.
  for (const Transform* t = c->transform(); t; t = t->parent())
    if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->_registered) return rb;
  return nullptr;
}

void PhysicsWorld::AddCollider(Collider* c) {
  // A slot of 0 or more marks a registered collider, which makes a repeated add harmless.
  if (c->_slot >= 0) return;
  if (_freeSlots.empty()) {
    c->_slot = static_cast<int>(_colliders.size());
    _colliders.push_back(c);
  } else {
    // The slot freed last is used first. Its old pairs were purged in RemoveCollider, so the
    // newcomer doesn't inherit another collider's contacts.
    c->_slot = _freeSlots.back();
    _freeSlots.pop_back();
    _colliders[static_cast<std::size_t>(c->_slot)] = c;
  }
  ++_colliderCount;
  Attach(c);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
  if (c->_slot < 0) return;
  // Has to come before the slot is cleared: the tracker finds the pairs by slot and looks up both
  // colliders through ColliderAt.
  _contacts->ColliderRemoved(c);
  Detach(c);
  _colliders[static_cast<std::size_t>(c->_slot)] = nullptr;
  _freeSlots.push_back(c->_slot);
  c->_slot = -1;
  --_colliderCount;
}

void PhysicsWorld::ColliderDestroyed(Collider* c) {
  // The removal files this collider's trigger pairs as ended, and the tracker call after it picks
  // them up. A collider that was already disabled skips the removal but may still have ended pairs
  // waiting there.
  RemoveCollider(c);
  _contacts->ColliderDestroyed(c);
}

// With rebuildBody false the caller must call RebuildBody itself, which lets it attach many
// colliders for the price of one rebuild.
void PhysicsWorld::Attach(Collider* c, bool rebuildBody) {
  Transform* t = c->transform();
  const Vec3 scale = t->lossyScale();
  c->_builtParams = c->ShapeParams();
  c->_builtScale = scale;
  c->_builtCenter = c->center;
  c->_builtTrigger = c->isTrigger;
  c->_shape = c->MakeShape(scale);
  c->_body = FindBodyFor(c);
  c->_proxy = PhysicsProxy{c, c->_body, c->gameObject()->layer, c->isTrigger, false, false};

  // A solid collider gets no Bullet object; it joins the body's shape. A trigger can't, because
  // Bullet's no-response flag covers a whole object and would switch off the body's solids too.
  if (c->_body && !c->isTrigger) {
    c->_body->_solids.push_back(c);
    if (rebuildBody) RebuildBody(c->_body);
    return;
  }
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(c->_shape.get());
  obj->setUserPointer(&c->_proxy);
  int flags = c->_body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  obj->setCollisionFlags(flags);
  // Followers of a body stay awake; static ones sleep so that resting bodies skip them.
  obj->forceActivationState(c->_body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  Vec3 p;
  Quat q;
  // Without a usable pose the object is placed at the origin, so Bullet still gets valid numbers.
  if (!StandalonePose(c, scale, p, q)) {
    p = Vec3Zero;
    q = QuatIdentity;
  }
  obj->setWorldTransform(Pose(p, q));
  c->_lastPosition = p;
  c->_lastRotation = q;
  _world->addCollisionObject(obj.get(), kAllGroups, kAllGroups);
  c->_object = std::move(obj);
}

// A collider has either its own Bullet object or a place in its body's _solids, and the presence
// of _object tells which.
void PhysicsWorld::Detach(Collider* c, bool rebuildBody) {
  if (c->_object) {
    _world->removeCollisionObject(c->_object.get());
    c->_object.reset();
  } else if (Rigidbody* b = c->_body) {
    std::erase(b->_solids, c);
    if (rebuildBody)
      RebuildBody(b);
    else
      TakeOutOfSim(b);  // the body's shape still points at this collider's shape
  }
  // Freed only now, when neither an object nor a simulated body uses the shape any longer.
  c->_shape.reset();
  c->_body = nullptr;
}

void PhysicsWorld::AddBody(Rigidbody* b) {
  if (b->_registered) return;
  // Set before the loop below, because FindBodyFor only sees registered bodies.
  b->_registered = true;
  b->_slot = static_cast<int>(_bodies.size());
  _bodies.push_back(b);
  // Colliders below that were static (or on an outer body) now move with this one.
  ScratchVector<Collider*> below;
  b->gameObject()->GetComponentsInChildren(*below);
  for (Collider* c : *below) {
    // Colliders that are not registered are skipped, and so are those whose nearest body stays the
    // same, such as ones under a nested body of their own.
    if (c->_slot < 0 || FindBodyFor(c) == c->_body) continue;
    Rigidbody* old = c->_body;
    // An outer body that loses a solid is rebuilt at once. The new body is rebuilt only once,
    // after the loop, however many colliders it gains.
    Detach(c, old != nullptr);
    Attach(c, false);
  }
  RebuildBody(b);
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
  if (!b->_registered) return;
  if (b->_inSim) {
    // Saved before the body leaves the simulation, so that RebuildBody can start from these
    // velocities if it is added again.
    b->_velocity = FromBt(b->_rb->getLinearVelocity());
    b->_angularVelocity = FromBt(b->_rb->getAngularVelocity());
  }
  TakeOutOfSim(b);
  // Must precede the Attach calls below, or FindBodyFor would return this same body. The pose flag
  // is cleared after TakeOutOfSim, which sets it, so a later add places the body from its
  // Transform.
  b->_registered = false;
  b->_bulletPoseValid = false;
  ScratchVector<Collider*> moved;
  // Searches all colliders rather than _solids, because triggers follow the body without being
  // listed there.
  for (Collider* c : _colliders)
    if (c && c->_body == b) moved->push_back(c);
  for (Collider* c : *moved) {
    Detach(c, false);
    Attach(c);
  }
  // The last body fills the gap and takes over the slot: removing the first of A, B, C leaves C,
  // B. If b is itself the last, these lines write its own slot back, so the -1 has to come
  // afterwards.
  _bodies[static_cast<std::size_t>(b->_slot)] = _bodies.back();
  _bodies[static_cast<std::size_t>(b->_slot)]->_slot = b->_slot;
  _bodies.pop_back();
  b->_slot = -1;
  b->_solids.clear();
}

void PhysicsWorld::RefreshBody(Rigidbody* b) {
  if (!b->_registered) return;
  if (b->_inSim) {
    b->_velocity = FromBt(b->_rb->getLinearVelocity());
    b->_angularVelocity = FromBt(b->_rb->getAngularVelocity());
  }
  RebuildBody(b);
}

void PhysicsWorld::TakeOutOfSim(Rigidbody* b) {
  if (!b->_inSim) return;
  _world->removeRigidBody(b->_rb.get());
  b->_inSim = false;
  // The Bullet body keeps its last pose, which RebuildBody may use again.
  b->_bulletPoseValid = true;
}

// Takes the body out, sets shape, mass, flags and pose anew, and puts it back. Bullet works out a
// body's bounds and pairs when it is added, so these changes are made while it is outside.
void PhysicsWorld::RebuildBody(Rigidbody* b) {
  // A simulated body's live velocities win over the stored ones, so gaining or losing a collider
  // doesn't stop a moving body.
  btVector3 v = ToBt(b->_velocity), w = ToBt(b->_angularVelocity);
  if (b->_inSim) {
    v = b->_rb->getLinearVelocity();
    w = b->_rb->getAngularVelocity();
  }
  TakeOutOfSim(b);
  if (!b->_registered) return;
  // Read after TakeOutOfSim, which has just set it for a body that was in the simulation.
  const bool poseValid = b->_bulletPoseValid;
  if (!b->_rb) {
    btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, nullptr);
    b->_rb = std::make_unique<btRigidBody>(info);
  }
  btRigidBody* rb = b->_rb.get();
  Transform* t = b->transform();

  // Shape: the single collider itself when it sits on the body's origin, else a compound.
  b->_compound.reset();
  b->_singleShape =
      b->_solids.size() == 1 && b->_solids[0]->gameObject() == b->gameObject() && b->_solids[0]->center == Vec3Zero;
  if (b->_singleShape) {
    rb->setCollisionShape(b->_solids[0]->_shape.get());
  } else {
    // Children go in in the order of _solids, so child n is _solids[n]. With more than 8 of them
    // Bullet also builds a tree to search them.
    b->_compound = std::make_unique<btCompoundShape>(b->_solids.size() > 8, static_cast<int>(b->_solids.size()));
    const Vec3 bp = t->position();
    const Quat bqInv = glm::conjugate(t->rotation());
    for (Collider* c : b->_solids) {
      Transform* ct = c->transform();
      const Vec3 origin = ct->TransformPoint(c->center);
      // World pose turned into the body's frame. With the body at (10, 0, 0) turned 90 degrees
      // about Y, a collider at (10, 0, -1) is offset by (0, 0, -1) and lands at local (1, 0, 0).
      b->_compound->addChildShape(Pose(bqInv * (origin - bp), bqInv * ct->rotation()), c->_shape.get());
    }
    rb->setCollisionShape(b->_compound.get());
  }

  const bool kinematic = b->_isKinematic;
  // Bullet treats a mass of zero as immovable, so a dynamic body is kept just above it.
  const float mass = std::max(b->_mass, 1e-7f);
  // The Bullet body is reused, and a kinematic build leaves both flags behind because setting zero
  // mass adds the static one. They are cleared before the kind is chosen again.
  int flags = rb->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (kinematic) {
    rb->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb->setMassProps(0.f, btVector3(0, 0, 0));
    rb->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    rb->setCollisionFlags(flags);
    btVector3 inertia(0, 0, 0);
    // An empty compound has no extent to compute inertia from, so a fixed share of the mass stands
    // in: 2 kg gives 0.2 on each axis.
    if (b->_solids.empty())
      inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
    else
      rb->getCollisionShape()->calculateLocalInertia(mass, inertia);
    rb->setMassProps(mass, inertia);
    rb->forceActivationState(ACTIVE_TAG);
    rb->setDeactivationTime(0.f);
  }
  const auto c = b->_constraints;
  // A factor of 0 stops forces and impulses on that axis: FreezePositionY alone gives (1, 0, 1).
  rb->setLinearFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
  rb->setAngularFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                 HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                 HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
  // Bullet damping is the fraction of speed lost per second; drag is a per-second rate.
  rb->setDamping(1.f - std::exp(-b->_drag), 1.f - std::exp(-b->_angularDrag));
  rb->updateInertiaTensor();

  // A body just taken out keeps its Bullet pose (a move this step may already be in it),
  // unless code has moved its Transform since.
  const bool keepPose = poseValid && t->position() == b->_syncedPosition && t->rotation() == b->_syncedRotation;
  if (!keepPose) {
    Vec3 p = t->position();
    Quat q = t->rotation();
    if (!bullet::IsFinite(p) || !bullet::IsFinite(q)) {
      Log::Warning("Rigidbody on " + b->gameObject()->Path() + ": non-finite pose; placed at the origin");
      p = Vec3Zero;
      q = QuatIdentity;
    }
    // The interpolation pose is moved too, or Bullet would take the jump of a kinematic body for
    // motion and derive a velocity from it.
    rb->setWorldTransform(Pose(p, q));
    rb->setInterpolationWorldTransform(rb->getWorldTransform());
    b->_syncedPosition = t->position();
    b->_syncedRotation = t->rotation();
  }
  rb->setLinearVelocity(kinematic ? btVector3(0, 0, 0) : v);
  rb->setAngularVelocity(kinematic ? btVector3(0, 0, 0) : w);
  rb->setInterpolationLinearVelocity(rb->getLinearVelocity());
  rb->setInterpolationAngularVelocity(rb->getAngularVelocity());

  // The collider is null because one body can stand for many. The proxy is filled before the body
  // is added, since the pair filter reads it from then on.
  b->_proxy = PhysicsProxy{nullptr, b, b->gameObject()->layer, false, !kinematic, b->_solids.empty()};
  rb->setUserPointer(&b->_proxy);
  if (kinematic && b->_solids.empty()) return;  // costs nothing while stored or carried

  const bool gravity = b->_useGravity && !kinematic;
  // The flag is set before the add, which would otherwise give the body the world's gravity. Later
  // changes of world gravity skip flagged bodies as well.
  rb->setFlags(gravity ? (rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY) : (rb->getFlags() | BT_DISABLE_WORLD_GRAVITY));
  _world->addRigidBody(rb, kAllGroups, kAllGroups);
  // Bullet stores gravity as a force scaled by mass, so this has to follow setMassProps.
  rb->setGravity(gravity ? ToBt(_gravity) : btVector3(0, 0, 0));
  b->_inSim = true;
}

// Bullet asks the filter when a pair first forms, so a changed layer matrix reaches existing pairs
// only if the objects leave and enter again. Slots and tracked pairs are untouched: a pair still
// allowed and touching goes on as a stay.
void PhysicsWorld::ReaddEverything() {
  _refilter = false;
  for (Collider* c : _colliders)
    if (c && c->_object) {
      _world->removeCollisionObject(c->_object.get());
      _world->addCollisionObject(c->_object.get(), kAllGroups, kAllGroups);
    }
  for (Rigidbody* b : _bodies)
    if (b->_inSim) {
      _world->removeRigidBody(b->_rb.get());
      _world->addRigidBody(b->_rb.get(), kAllGroups, kAllGroups);
    }
}

}  // namespace platform
