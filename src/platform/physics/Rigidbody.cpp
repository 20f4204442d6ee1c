/*
 * Keeps a body's settings and motion in its own fields and passes them on to Bullet through
 * PhysicsWorld. Changed settings are stored first and then applied by a refresh of the registered
 * body. Velocities and forces act on the Bullet body at once while it is simulated and dynamic,
 * whereas moves are only noted and carried out by the world's next step. Non-finite vectors and
 * rotations are refused before they can reach the simulation.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/data/FieldCodecs.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

namespace platform {

// Defined here, like the destructor, because unique_ptr needs the complete Bullet types that the
// header only declares.
Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (!_registered) return;
  // The engine or its physics world may already be gone at this point, so both are looked up
  // without being required.
  if (Engine* e = Engine::TryCurrent())
    if (auto* world = e->FindService<PhysicsWorld>()) world->RemoveBody(this);
}

void Rigidbody::Fields(FieldVisitor& v) {
  v.FieldNotNegative("mass", _mass);
  v.FieldNotNegative("drag", _drag);
  v.FieldNotNegative("angularDrag", _angularDrag);
  v.Field("useGravity", _useGravity);
  v.Field("isKinematic", _isKinematic);
  v.Field("constraints", _constraints);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(this); }

void Rigidbody::OnDisable() {
  if (auto* world = Engine::Current().FindService<PhysicsWorld>()) world->RemoveBody(this);
}

void Rigidbody::OnReturnedToPool() {
  _velocity = _angularVelocity = Vec3(0.f);
  _hasMovePosition = _hasMoveRotation = _moving = false;
  _moveVelocity = Vec3(0.f);
  // A pose left over from the previous use must not pass as current. Mass, drag and the other
  // settings stay as they are.
  _bulletPoseValid = false;
  _nanWarned = false;
}

bool Rigidbody::Finite(Vec3 v, const char* what) {
  if (bullet::IsFinite(v)) return true;
  if (!_nanWarned) {
    _nanWarned = true;
    Log::Warning(std::string("Rigidbody on ") + gameObject()->Path() + ": ignored a non-finite " + what);
  }
  return false;
}

void Rigidbody::Refresh() {
  if (_registered) PhysicsWorld::Get().RefreshBody(this);
}

void Rigidbody::SetMass(float mass) {
  if (!std::isfinite(mass) || mass <= 0.f) {
    Log::Warning("Rigidbody on " + gameObject()->Path() + ": mass must be positive; using 1e-7");
    // Bullet treats a mass of 0 as a static body, so the value must stay above zero.
    mass = 1e-7f;
  }
  if (mass == _mass) return;
  _mass = mass;
  Refresh();
}

void Rigidbody::SetIsKinematic(bool value) {
  if (value == _isKinematic) return;
  _isKinematic = value;
  Refresh();
}

void Rigidbody::SetUseGravity(bool value) {
  if (value == _useGravity) return;
  _useGravity = value;
  Refresh();
}

void Rigidbody::SetDrag(float drag) {
  // Negative, NaN and infinite values all end up as 0.
  _drag = std::isfinite(drag) ? std::max(0.f, drag) : 0.f;
  Refresh();
}

void Rigidbody::SetAngularDrag(float drag) {
  _angularDrag = std::isfinite(drag) ? std::max(0.f, drag) : 0.f;
  Refresh();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  if (constraints == _constraints) return;
  _constraints = constraints;
  Refresh();
}

// The solver changes only Bullet's value, so _velocity can be out of date while the body is
// simulated.
Vec3 Rigidbody::velocity() const { return _inSim ? bullet::FromBt(_rb->getLinearVelocity()) : _velocity; }

void Rigidbody::SetVelocity(Vec3 v) {
  if (!Finite(v, "velocity")) return;
  _velocity = v;
  if (_inSim && !_isKinematic) {
    _rb->setLinearVelocity(bullet::ToBt(v));
    // Setting zero does not wake the body, so stopping a sleeping one leaves it asleep.
    if (v != Vec3Zero) _rb->activate(true);
  }
}

Vec3 Rigidbody::angularVelocity() const {
  return _inSim ? bullet::FromBt(_rb->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  if (!Finite(w, "angular velocity")) return;
  _angularVelocity = w;
  if (_inSim && !_isKinematic) {
    _rb->setAngularVelocity(bullet::ToBt(w));
    if (w != Vec3Zero) _rb->activate(true);
  }
}

// A Transform changed by code shows up here only after the next step's sync, as long as the body
// is simulated.
Vec3 Rigidbody::position() const {
  return _inSim ? bullet::FromBt(_rb->getWorldTransform().getOrigin()) : transform()->position();
}

Quat Rigidbody::rotation() const {
  return _inSim ? bullet::FromBt(_rb->getWorldTransform().getRotation()) : transform()->rotation();
}

// The last call before a step wins. For a dynamic body 0.1 away from the target and a step of
// 0.02, the sync adds a velocity of 0.1 / 0.02 = 5.
void Rigidbody::MovePosition(Vec3 target) {
  if (!Finite(target, "MovePosition target")) return;
  _hasMovePosition = true;
  _movePosition = target;
}

void Rigidbody::MoveRotation(Quat target) {
  if (!bullet::IsFinite(target) || glm::length(target) < 1e-6f) {
    // A near-zero quaternion has no direction to normalize; the NaN vector is passed only to
    // trigger the shared one-time warning.
    Finite(Vec3(NAN), "MoveRotation target");
    return;
  }
  _hasMoveRotation = true;
  _moveRotation = glm::normalize(target);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (!Finite(force, "force")) return;
  // Outside the simulation a force is dropped, not stored as a velocity would be.
  if (!_inSim || _isKinematic || force == Vec3Zero) return;
  const btVector3 f = bullet::ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      _rb->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Multiplying by the mass cancels Bullet's division by it. With mass 2, a vector of 10 and a
      // step of 0.02, Force adds 0.1 to the velocity, Acceleration 0.2, Impulse 5 and
      // VelocityChange 10.
      _rb->applyCentralForce(f * _mass);
      break;
    case ForceMode::Impulse:
      _rb->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      // setLinearVelocity does not apply the linear factor, so it is applied here to keep locked
      // axes still.
      _rb->setLinearVelocity(_rb->getLinearVelocity() + f * _rb->getLinearFactor());
      break;
  }
  // Bullet does not wake a sleeping body for a force by itself.
  _rb->activate(true);
}

void Rigidbody::Sleep() {
  if (!_inSim || _isKinematic) return;
  _rb->setLinearVelocity(btVector3(0, 0, 0));
  _rb->setAngularVelocity(btVector3(0, 0, 0));
  _rb->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (_inSim && !_isKinematic) _rb->activate(true);
}

bool Rigidbody::IsSleeping() const { return _inSim && !_isKinematic && _rb->getActivationState() == ISLAND_SLEEPING; }

}  // namespace platform
