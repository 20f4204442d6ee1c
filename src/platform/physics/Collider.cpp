/*
 * Links colliders to the physics world and turns their sizes and Transform scale into Bullet
 * shapes and world-space boxes. Enabling adds a collider to the world and disabling removes it,
 * while _slot tells whether it is simulated. LocalHalfExtents gives the scaled half size that
 * bounds() rotates into world axes; box and sphere reuse it in MakeShape, and the capsule shares
 * Scaled between the two. SafeSize replaces unusable radii and box sides on the way to Bullet.
 */
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <charconv>
#include <cmath>
#include <string>

#include "platform/data/FieldCodecs.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"

namespace platform {

namespace {
constexpr float kTinySize = 0.001f;

Vec3 AbsScale(Vec3 s) { return Vec3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)); }
}  // namespace

Collider::Collider() = default;

Collider::~Collider() {
  // Destroying a collider that is still simulated would leave the world a dangling pointer. Both
  // lookups allow for an engine or world that is already gone.
  if (_slot < 0) return;
  if (Engine* e = Engine::TryCurrent())
    if (auto* world = e->FindService<PhysicsWorld>()) world->RemoveCollider(this);
}

void Collider::Fields(FieldVisitor& v) {
  v.Field("isTrigger", isTrigger);
  v.Field("center", center);
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(this); }

void Collider::OnDisable() {
  if (auto* world = Engine::Current().FindService<PhysicsWorld>()) world->RemoveCollider(this);
}

void Collider::OnDestroy() {
  if (auto* world = Engine::Current().FindService<PhysicsWorld>()) world->ColliderDestroyed(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // While simulated, the stored body answers; otherwise the search starts at this object and
  // climbs, passing over inactive or disabled bodies.
  if (_slot >= 0) return _body;
  for (const Transform* t = transform(); t; t = t->parent())
    if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

Bounds Collider::bounds() const {
  const Transform* t = transform();
  const Vec3 scale = t->lossyScale();
  const Vec3 half = LocalHalfExtents(AbsScale(scale));
  const glm::mat3 r = glm::mat3_cast(t->rotation());
  Bounds b;
  b.center = t->TransformPoint(center);
  // A world half extent sums the local ones weighted by the absolute rotation entries: a cube of
  // half size 1 turned 45 degrees about Y reaches 0.707 + 0.707 = 1.414 along X.
  for (int i = 0; i < 3; ++i)
    b.extents[i] = std::fabs(r[0][i]) * half.x + std::fabs(r[1][i]) * half.y + std::fabs(r[2][i]) * half.z;
  return b;
}

float Collider::SafeSize(float value, const char* what) const {
  // Positive sizes under 0.001 are raised without a warning; zero, negative and non-finite ones go
  // on to it.
  if (std::isfinite(value) && value > 0.f) return std::max(value, kTinySize);
  if (!_sizeWarned) {
    _sizeWarned = true;
    std::string text = std::string(TypeName()) + " on " + gameObject()->Path() + ": " + what + " ";
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    text.append(buf, ec == std::errc() ? end : buf);
    text += " is not a positive size; using a tiny one";
    Log::Warning(text);
  }
  return kTinySize;
}

// ---------------------------------------------------------------- shapes

void BoxCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v.FieldNotNegative("size", size);
}

Vec3 BoxCollider::LocalHalfExtents(Vec3 scale) const {
  const float x = SafeSize(size.x, "size.x");
  const float y = SafeSize(size.y, "size.y");
  const float z = SafeSize(size.z, "size.z");
  return Vec3(x, y, z) * scale * 0.5f;
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vec3 scale) const {
  Vec3 half = LocalHalfExtents(AbsScale(scale));
  // A zero scale flattens a valid size to 0, so the product is checked again.
  for (int i = 0; i < 3; ++i) half[i] = SafeSize(half[i], "scaled size");
  auto shape = std::make_unique<btBoxShape>(bullet::ToBt(half));
  // Bullet's default margin is 4 cm inside the box; keep it below a third of the thinnest side.
  shape->setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.3f));
  return shape;
}

void SphereCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v.FieldNotNegative("radius", radius);
}

Vec3 SphereCollider::LocalHalfExtents(Vec3 scale) const {
  return Vec3(SafeSize(radius, "radius") * std::max(scale.x, std::max(scale.y, scale.z)));
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vec3 scale) const {
  return std::make_unique<btSphereShape>(SafeSize(LocalHalfExtents(AbsScale(scale)).x, "scaled radius"));
}

void CapsuleCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v.FieldNotNegative("radius", radius);
  v.FieldNotNegative("height", height);
  v.Field("direction", direction);
}

// Expects a non-negative scale. With radius 0.5, height 2, direction 1 and scale (1, 3, 2), r =
// 0.5 * 2 = 1 and halfCylinder = 6 / 2 - 1 = 2; a height under the diameter gives 0, leaving a
// sphere.
void CapsuleCollider::Scaled(Vec3 scale, float& r, float& halfCylinder) const {
  const int axis = (direction >= 0 && direction <= 2) ? direction : 1;
  const float along = scale[axis];
  const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  r = SafeSize(SafeSize(radius, "radius") * across, "scaled radius");
  const float h = std::isfinite(height) ? height * along : 0.f;
  halfCylinder = std::max(0.f, h * 0.5f - r);
}

Vec3 CapsuleCollider::LocalHalfExtents(Vec3 scale) const {
  float r, half;
  Scaled(scale, r, half);
  Vec3 e(r);
  e[(direction >= 0 && direction <= 2) ? direction : 1] = r + half;
  return e;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(Vec3 scale) const {
  float r, half;
  Scaled(AbsScale(scale), r, half);
  // Bullet's capsule height excludes the caps, hence half * 2. An out-of-range direction falls to
  // Y, as in Scaled.
  switch (direction) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(r, half * 2.f);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(r, half * 2.f);
    default:
      return std::make_unique<btCapsuleShape>(r, half * 2.f);
  }
}

}  // namespace platform
