#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Engine.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
class btSphereShape;

namespace platform {

class ContactTracker;
class FilterCallback;
struct PhysicsProxy;

// The Bullet world of this engine. One step of Time::fixedDeltaTime() runs in every fixed
// step (FramePhase::Physics); trigger enter/stay/exit and collision enter are worked out right
// after it (FramePhase::AfterPhysics) and delivered to the behaviours of both objects.
//
// Layers 0..31 with a symmetric collision matrix. Pairs that can never matter are filtered
// before Bullet looks at them: two colliders without a body, colliders of the same body, and
// two solid colliders neither of which is on a dynamic body.
//
// Queries see the world as of the last step (plus colliders enabled since).
class PhysicsWorld : public EngineService {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  // The world of the current engine (created on first use).
  static PhysicsWorld& Get();

  Vec3 gravity() const { return _gravity; }
  void SetGravity(Vec3 g);

  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // What QueryTriggerInteraction::UseGlobal means.
  bool queriesHitTriggers = true;

  // The nearest collider hit by the ray within maxDistance on the masked layers.
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, std::uint32_t layerMask = AllLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = Infinity, std::uint32_t layerMask = AllLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider on the masked layers that overlaps the sphere, each once.
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, std::uint32_t layerMask = AllLayers,
                                       bool includeTriggers = true);
  // Same into a caller's buffer (cleared first); returns the count.
  int OverlapSphereNonAlloc(Vec3 center, float radius, std::vector<Collider*>& out, std::uint32_t layerMask = AllLayers,
                            bool includeTriggers = true);

  // The frame loop calls these; tests may too.
  void Step();
  void DeliverContacts();

  int simulatedBodyCount() const;
  int colliderCount() const { return _colliderCount; }

  // ---- used by Collider and Rigidbody ----
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void ColliderDestroyed(Collider* c);
  void AddBody(Rigidbody* b);
  void RemoveBody(Rigidbody* b);
  void RefreshBody(Rigidbody* b);
  Collider* ColliderAt(int slot) const;
  // The collider behind a Bullet object (childIndex: the child shape of a body's compound).
  static Collider* ColliderOfObject(const btCollisionObject* obj, int childIndex);

 private:
  friend class ContactTracker;
  friend class FilterCallback;

  bool PairWanted(const PhysicsProxy* a, const PhysicsProxy* b) const;
  Rigidbody* FindBodyFor(const Collider* c) const;
  // Builds (Attach) or drops (Detach) the Bullet side of a collider; its slot and pairs stay.
  void Attach(Collider* c, bool rebuildBody = true);
  void Detach(Collider* c, bool rebuildBody = true);
  void RebuildBody(Rigidbody* b);
  void TakeOutOfSim(Rigidbody* b);
  void SyncBodies(float dt);
  void SyncColliders();
  void WriteBack(float dt);
  void ReaddEverything();
  bool StandalonePose(Collider* c, Vec3 scale, Vec3& position, Quat& rotation);

  Engine& _engine;
  std::unique_ptr<btDefaultCollisionConfiguration> _config;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  std::unique_ptr<btDbvtBroadphase> _broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
  std::unique_ptr<btDiscreteDynamicsWorld> _world;
  std::unique_ptr<FilterCallback> _filter;
  std::unique_ptr<ContactTracker> _contacts;
  std::unique_ptr<btSphereShape> _querySphere;
  std::unique_ptr<btCollisionObject> _queryObject;

  Vec3 _gravity{0.f, -9.81f, 0.f};
  std::array<std::uint32_t, 32> _ignore{};  // bit b of _ignore[a]: layers a and b do not meet
  bool _refilter = false;
  std::vector<Collider*> _colliders;  // by slot; null slots are free
  std::vector<int> _freeSlots;
  int _colliderCount = 0;
  std::vector<Rigidbody*> _bodies;  // every enabled body, in or out of the simulation
  int _physicsSystem = 0;
  int _contactSystem = 0;
};

}  // namespace platform
