/*
 * Converts between world, viewport and screen points for a perspective camera, and builds picking
 * rays. Screen variants only scale by the pixel size and go through the viewport ones, which share
 * ViewDirection and the tangent of the half angle. Enabling and disabling keep the engine's
 * CameraRegistry current, which is where main() looks.
 */
#include "platform/camera/Camera.h"

#include <cmath>

#include "platform/camera/CameraRegistry.h"
#include "platform/camera/Screen.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

namespace platform {

namespace {
// Keeps the projection finite for points in the camera's own plane.
constexpr float kMinDepth = 1e-6f;
}  // namespace

// Null without a current engine, without a registry, or when no camera qualifies.
Camera* Camera::main() {
  Engine* engine = Engine::TryCurrent();
  CameraRegistry* registry = engine ? engine->FindService<CameraRegistry>() : nullptr;
  return registry ? registry->MainCamera() : nullptr;
}

float Camera::TanHalfFieldOfView() const {
  return static_cast<float>(std::tan(static_cast<double>(fieldOfView * 0.5f * Deg2Rad)));
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }
int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

// With tanHalf 1 on a 1080x1920 screen, viewport (1, 0.5) gives (0.5625, 0, 1): the right edge at
// mid height.
Vec3 Camera::ViewDirection(float vx, float vy) const {
  const float tanHalf = TanHalfFieldOfView();
  return Vec3((vx * 2.f - 1.f) * tanHalf * aspect(), (vy * 2.f - 1.f) * tanHalf, 1.f);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Transform* t = transform();
  const Vec3 local = glm::inverse(t->rotation()) * (world - t->position());
  float depth = local.z;
  // The sign is kept, so a point just behind the camera still projects as one behind it. Only the
  // divisor is clamped; the returned z is the true depth.
  if (std::fabs(depth) < kMinDepth) depth = depth < 0.f ? -kMinDepth : kMinDepth;
  const float tanHalf = TanHalfFieldOfView();
  const float nx = local.x / (depth * tanHalf * aspect());
  const float ny = local.y / (depth * tanHalf);
  return Vec3((nx + 1.f) * 0.5f, (ny + 1.f) * 0.5f, local.z);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 v = WorldToViewportPoint(world);
  return Vec3(v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z);
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  const Transform* t = transform();
  // The direction has z = 1, so scaling by viewport.z sets the depth along the forward axis, not
  // the distance along the ray. That makes this the inverse of WorldToViewportPoint.
  return t->position() + t->rotation() * (ViewDirection(viewport.x, viewport.y) * viewport.z);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  return ViewportToWorldPoint(
      Vec3(screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z));
}

Ray Camera::ViewportPointToRay(Vec3 viewport) const {
  const Transform* t = transform();
  const Vec3 d = ViewDirection(viewport.x, viewport.y);
  Ray ray;
  // Uses the unnormalised direction: its z of 1 puts the origin on the near plane for off-centre
  // points too.
  ray.origin = t->position() + t->rotation() * (d * nearClipPlane);
  ray.direction = Normalized(t->rotation() * d);
  return ray;
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
  return ViewportPointToRay(
      Vec3(screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), 0.f));
}

void Camera::Fields(FieldVisitor& v) {
  v.Field("fieldOfView", fieldOfView);
  v.Field("nearClipPlane", nearClipPlane);
  v.Field("farClipPlane", farClipPlane);
  v.Field("backgroundColor", backgroundColor);
}

void Camera::OnEnable() { Engine::Current().Service<CameraRegistry>().Add(this); }
void Camera::OnDisable() {
  if (auto* registry = Engine::Current().FindService<CameraRegistry>()) registry->Remove(this);
}

}  // namespace platform
