// PhysicsWorld: the per-step exchange between Transforms and Bullet, and the step itself.
#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

namespace platform {

using bullet::FromBt;
using bullet::ToBt;

void PhysicsWorld::Step() {
  const float dt = Time::fixedDeltaTime();
  if (!(dt > 0.f)) return;
  if (_refilter) ReaddEverything();
  SyncBodies(dt);
  SyncColliders();
  _world->stepSimulation(dt, 0, dt);  // exactly one step of dt
  WriteBack(dt);
}

void PhysicsWorld::DeliverContacts() { _contacts->Process(*_dispatcher); }

void PhysicsWorld::SyncBodies(float dt) {
  for (std::size_t i = 0; i < _bodies.size(); ++i) {
    Rigidbody* b = _bodies[i];
    Transform* t = b->transform();
    if (!b->_inSim) {
      // Out of the simulation (kinematic without colliders): moves go straight to the Transform.
      if (b->_hasMovePosition) t->SetPosition(b->_movePosition);
      if (b->_hasMoveRotation) t->SetRotation(b->_moveRotation);
      b->_hasMovePosition = b->_hasMoveRotation = false;
      b->_bulletPoseValid = false;
      continue;
    }
    if (b->gameObject()->layer != b->_proxy.layer) {
      RefreshBody(b);
      if (!b->_inSim) continue;
    }
    btRigidBody* rb = b->_rb.get();
    const Vec3 tp = t->position();
    const Quat tq = t->rotation();
    if (tp != b->_syncedPosition || tq != b->_syncedRotation) {
      // Moved by code: a teleport, velocity kept.
      if (bullet::IsFinite(tp) && bullet::IsFinite(tq)) {
        rb->setWorldTransform(btTransform(ToBt(glm::normalize(tq)), ToBt(tp)));
        rb->setInterpolationWorldTransform(rb->getWorldTransform());
        if (!b->_isKinematic) rb->activate(true);
      } else {
        b->Finite(Vec3(NAN), "Transform pose (kept the body's)");
        t->SetPositionAndRotation(FromBt(rb->getWorldTransform().getOrigin()),
                                  FromBt(rb->getWorldTransform().getRotation()));
      }
      b->_syncedPosition = t->position();
      b->_syncedRotation = t->rotation();
    }
    if (!b->_hasMovePosition && !b->_hasMoveRotation) continue;
    btTransform pose = rb->getWorldTransform();
    if (b->_hasMoveRotation) pose.setRotation(ToBt(b->_moveRotation));
    if (b->_isKinematic) {
      // Bullet derives the kinematic velocity from the previous pose, so dynamic bodies get pushed.
      if (b->_hasMovePosition) pose.setOrigin(ToBt(b->_movePosition));
      rb->setWorldTransform(pose);
    } else {
      rb->setWorldTransform(pose);
      if (b->_hasMovePosition) {
        const btVector3 move = (ToBt(b->_movePosition) - pose.getOrigin()) / dt;
        const btVector3 v = rb->getLinearVelocity() + move * rb->getLinearFactor();
        rb->setLinearVelocity(v);
        b->_moveVelocity = FromBt(move * rb->getLinearFactor());
        // No friction while being carried along: it would brake the move and leave drift.
        b->_friction = rb->getFriction();
        rb->setFriction(0);
      }
      rb->activate(true);
    }
    b->_moving = true;
    b->_hasMovePosition = b->_hasMoveRotation = false;
  }
}

bool PhysicsWorld::StandalonePose(Collider* c, Vec3 scale, Vec3& position, Quat& rotation) {
  Transform* t = c->transform();
  const Quat q = t->rotation();
  const Vec3 origin = t->position() + q * (c->center * scale);
  if (Rigidbody* b = c->_body; b && b->_inSim) {
    // Follow the body's simulated pose (a kinematic move is not in its Transform yet).
    Transform* bt = b->transform();
    const Quat bqInv = glm::conjugate(bt->rotation());
    const btTransform& bodyPose = b->_rb->getWorldTransform();
    const Quat bodyQ = FromBt(bodyPose.getRotation());
    position = FromBt(bodyPose.getOrigin()) + bodyQ * (bqInv * (origin - bt->position()));
    rotation = bodyQ * (bqInv * q);
  } else {
    position = origin;
    rotation = q;
  }
  if (bullet::IsFinite(position) && bullet::IsFinite(rotation)) {
    c->_poseWarned = false;
    return true;
  }
  if (!c->_poseWarned) {
    c->_poseWarned = true;
    Log::Warning(std::string(c->TypeName()) + " on " + c->gameObject()->Path() + ": non-finite pose ignored");
  }
  return false;
}

void PhysicsWorld::SyncColliders() {
  for (std::size_t i = 0; i < _colliders.size(); ++i) {
    Collider* c = _colliders[i];
    if (!c) continue;
    const Vec3 scale = c->transform()->lossyScale();
    if (c->ShapeParams() != c->_builtParams || scale != c->_builtScale || c->center != c->_builtCenter ||
        c->isTrigger != c->_builtTrigger || c->gameObject()->layer != c->_proxy.layer) {
      Detach(c);
      Attach(c);
      continue;
    }
    if (!c->_object) continue;
    Vec3 p;
    Quat q;
    if (!StandalonePose(c, scale, p, q)) continue;
    if (p == c->_lastPosition && q == c->_lastRotation) continue;
    c->_object->setWorldTransform(btTransform(ToBt(q), ToBt(p)));
    c->_lastPosition = p;
    c->_lastRotation = q;
    _world->updateSingleAabb(c->_object.get());
  }
}

// How fast the own horizontal motion of a body moved by MovePosition fades, per second.
constexpr float kMovedBodyBraking = 6.f;

void PhysicsWorld::WriteBack(float dt) {
  for (std::size_t i = 0; i < _bodies.size(); ++i) {
    Rigidbody* b = _bodies[i];
    btRigidBody* rb = b->_rb.get();
    const bool moved = b->_moving;
    if (!b->_inSim) {
      // Left the simulation during this step's sync: a kinematic move still lands.
      if (moved && b->_isKinematic) {
        b->transform()->SetPositionAndRotation(FromBt(rb->getWorldTransform().getOrigin()),
                                               FromBt(rb->getWorldTransform().getRotation()));
        b->_syncedPosition = b->transform()->position();
        b->_syncedRotation = b->transform()->rotation();
      }
      b->_moving = false;
      continue;
    }
    if (moved && !b->_isKinematic && b->_moveVelocity != Vec3Zero) {
      // Take the MovePosition velocity off again, less what the contacts of this step took
      // from it: its part going into each touching surface is gone already.
      btVector3 kept = ToBt(b->_moveVelocity);
      const int manifolds = _dispatcher->getNumManifolds();
      for (int k = 0; k < manifolds; ++k) {
        const btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(k);
        const bool first = m->getBody0() == rb;
        if (!first && m->getBody1() != rb) continue;
        const btCollisionObject* other = first ? m->getBody1() : m->getBody0();
        if (!other->hasContactResponse()) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
          const btManifoldPoint& pt = m->getContactPoint(j);
          if (pt.getDistance() > 0.01f) continue;
          const btVector3 n = first ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;  // towards this body
          const btScalar into = kept.dot(n);
          if (into < 0) kept -= n * into;
        }
      }
      // What is left is the body's own motion (a knock, a push out of an overlap). Friction is
      // off while it is carried along, so the ground would never brake it: let its horizontal
      // part fade as ground friction would, or a walking body keeps skating after a bump.
      btVector3 own = rb->getLinearVelocity() - kept;
      const btVector3 gravity = _world->getGravity();
      const btVector3 up = gravity.length2() > 1e-6f ? -gravity.normalized() : btVector3(0, 1, 0);
      const btVector3 vertical = up * own.dot(up);
      own = vertical + (own - vertical) * std::exp(-kMovedBodyBraking * dt);
      rb->setLinearVelocity(own);
      rb->setFriction(b->_friction);
    }
    b->_moving = false;
    if (b->_isKinematic ? !moved : !rb->isActive()) continue;
    Transform* t = b->transform();
    const btTransform& pose = rb->getWorldTransform();
    t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    b->_syncedPosition = t->position();
    b->_syncedRotation = t->rotation();
  }
}

}  // namespace platform
