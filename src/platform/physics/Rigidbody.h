#pragma once
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Behaviour.h"

class btRigidBody;
class btCompoundShape;

namespace platform {

// A simulated body. Dynamic bodies are moved by the simulation and write their pose back to
// the Transform after each step; setting the Transform from code teleports them (velocity
// kept). Kinematic bodies follow their Transform (a teleport) or MovePosition/MoveRotation (a
// move that pushes dynamic bodies) each step. The centre of mass is the object's origin.
//
// MovePosition on a dynamic body: for the next step the body gets the extra velocity that
// reaches the target in that step, on top of its own velocity, and no friction; the solver
// stops it at solid colliders. After the step that extra velocity is taken off again, less its
// part that went into touching surfaces, so gravity, forces and impacts carry on undisturbed.
// MoveRotation on a dynamic body sets the rotation directly.
//
// A body without enabled solid colliders is left out of the simulation while kinematic, so
// stored and carried items cost nothing.
class Rigidbody : public Behaviour {
  PT_REFLECT(platform, Rigidbody)

 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return _mass; }
  void SetMass(float mass);
  bool isKinematic() const { return _isKinematic; }
  void SetIsKinematic(bool value);
  bool useGravity() const { return _useGravity; }
  void SetUseGravity(bool value);
  float drag() const { return _drag; }
  void SetDrag(float drag);
  float angularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag);
  RigidbodyConstraints constraints() const { return _constraints; }
  void SetConstraints(RigidbodyConstraints constraints);

  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  // Radians per second about each world axis.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 w);

  // The body's pose in the simulation (the Transform's when it is not simulated).
  Vec3 position() const;
  Quat rotation() const;
  void MovePosition(Vec3 target);
  void MoveRotation(Quat target);
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;
  bool isSimulated() const { return _inSim; }

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  // At rest again: no velocity, no pending move.
  void OnReturnedToPool() override;

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;

  // NaN and infinities are refused with one log line per body.
  bool Finite(Vec3 v, const char* what);
  void Refresh();

  float _mass = 1.f;
  float _drag = 0.f;
  float _angularDrag = 0.05f;
  bool _useGravity = true;
  bool _isKinematic = false;
  RigidbodyConstraints _constraints = RigidbodyConstraints::None;
  Vec3 _velocity{0.f};  // kept while the body is outside the simulation
  Vec3 _angularVelocity{0.f};

  bool _registered = false;
  bool _inSim = false;
  bool _bulletPoseValid = false;  // the Bullet pose is current though the body is out of Bullet
  int _slot = -1;
  std::unique_ptr<btRigidBody> _rb;
  std::unique_ptr<btCompoundShape> _compound;
  std::vector<Collider*> _solids;  // solid colliders; index = child index in the shape
  bool _singleShape = false;       // one collider on this object with no offset: used directly
  PhysicsProxy _proxy;
  Vec3 _syncedPosition{0.f};  // the Transform pose last exchanged with Bullet
  Quat _syncedRotation{1.f, 0.f, 0.f, 0.f};
  bool _hasMovePosition = false, _hasMoveRotation = false;
  Vec3 _movePosition{0.f};
  Quat _moveRotation{1.f, 0.f, 0.f, 0.f};
  bool _moving = false;  // a dynamic MovePosition is under way in this step
  Vec3 _moveVelocity{0.f};
  float _friction = 0.5f;  // restored after a dynamic MovePosition step
  bool _nanWarned = false;
};

}  // namespace platform
