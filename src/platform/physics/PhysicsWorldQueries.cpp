// PhysicsWorld: ray and overlap queries.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// An infinite maxDistance is cut to this length, because origin + dir * infinity would hand Bullet
// an end point with infinite or NaN coordinates.
constexpr float kLongestRay = 1e6f;

bool LayerAndTriggerPass(const btCollisionObject* obj, std::uint32_t mask, bool triggers) {
  auto* p = static_cast<const PhysicsProxy*>(obj->getUserPointer());
  if (!p || p->empty) return false;
  // Bit n of the mask admits layer n: layer 3 with mask 0b1000 shifts down to 1 and passes, and
  // mask 0 admits nothing. The & 31 keeps the shift below 32, where it would become undefined.
  if (!((mask >> static_cast<unsigned>(p->layer & 31)) & 1u)) return false;
  return triggers || !p->trigger;
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask, bool triggers)
      : ClosestRayResultCallback(from, to), mask(mask), triggers(triggers) {}
  // Replaces Bullet's own group and mask test and runs before the shape is tested, so a filtered
  // object neither counts as a hit nor hides what lies behind it.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return LayerAndTriggerPass(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound shape Bullet passes the child index in m_triangleIndex. The base class does
    // not keep it, so it is saved here for ColliderOfObject.
    childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  std::uint32_t mask;
  bool triggers;
  int childIndex = -1;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const btCollisionObject* self, std::uint32_t mask, bool triggers, std::vector<Collider*>& out)
      : self(self), mask(mask), triggers(triggers), out(out) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return LayerAndTriggerPass(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // A positive distance is a gap between the shapes; only touching or overlapping pairs count.
    if (cp.getDistance() > 0.f) return 0;
    // The query sphere can be on either side of the pair, and the side decides which object and
    // which child index belong to the collider found.
    const bool selfFirst = w0->getCollisionObject() == self;
    const btCollisionObject* other = selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    // One collider can yield several contact points, so it is added only if not listed yet.
    if (Collider* c = PhysicsWorld::ColliderOfObject(other, selfFirst ? index1 : index0))
      if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return 0;
  }
  const btCollisionObject* self;
  std::uint32_t mask;
  bool triggers;
  std::vector<Collider*>& out;
};

}  // namespace

// An object made for one collider names it in its proxy; a body's object needs the child index,
// which works only while _solids keeps the order of the shape's children. With three solids, index
// 1 gives the second, while -1 or 3 falls back to the first. Null means there is no proxy, body or
// solid to name.
Collider* PhysicsWorld::ColliderOfObject(const btCollisionObject* obj, int childIndex) {
  auto* p = static_cast<const PhysicsProxy*>(obj->getUserPointer());
  if (!p) return nullptr;
  if (p->collider) return p->collider;
  if (!p->body || p->body->_solids.empty()) return nullptr;
  const auto& solids = p->body->_solids;
  if (childIndex >= 0 && childIndex < static_cast<int>(solids.size()))
    return solids[static_cast<std::size_t>(childIndex)];
  return solids.front();
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, std::uint32_t layerMask,
                           QueryTriggerInteraction triggers) {
  // Cleared before the checks, so a false return leaves no result from an earlier call.
  hit = RaycastHit{};
  const Vec3 dir = Normalized(direction);
  if (dir == Vec3Zero || !bullet::IsFinite(origin) || std::isnan(maxDistance) || maxDistance <= 0.f) return false;
  const float length = std::min(maxDistance, kLongestRay);
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
  const bool withTriggers = triggers == QueryTriggerInteraction::Collide ||
                            (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
  RayCallback cb(from, to, layerMask, withTriggers);
  _world->rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  hit.collider = ColliderOfObject(cb.m_collisionObject, cb.childIndex);
  if (!hit.collider) return false;
  hit.rigidbody = hit.collider->_body;
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = FromBt(cb.m_hitNormalWorld.normalized());
  // The fraction runs from 0 to 1 over the ray actually cast, hence length and not maxDistance:
  // 0.2 of a 50 long ray is 10.
  hit.distance = cb.m_closestHitFraction * length;
  return true;
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                           QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, maxDistance, hit, layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, std::uint32_t layerMask,
                                                   bool includeTriggers) {
  std::vector<Collider*> out;
  OverlapSphereNonAlloc(center, radius, out, layerMask, includeTriggers);
  return out;
}

int PhysicsWorld::OverlapSphereNonAlloc(Vec3 center, float radius, std::vector<Collider*>& out, std::uint32_t layerMask,
                                        bool includeTriggers) {
  // Clearing keeps the vector's capacity, so a reused one need not grow again. Bad input then
  // returns 0 with an empty list.
  out.clear();
  if (!bullet::IsFinite(center) || !std::isfinite(radius) || radius < 0.f) return 0;
  // The sphere and its object are shared by all overlap queries, so both radius and position must
  // be set before contactTest. Radius 0 becomes 1e-4.
  _querySphere->setUnscaledRadius(std::max(radius, 1e-4f));
  _queryObject->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCallback cb(_queryObject.get(), layerMask, includeTriggers, out);
  _world->contactTest(_queryObject.get(), cb);
  return static_cast<int>(out.size());
}

}  // namespace platform
