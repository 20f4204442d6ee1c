#include "platform/render/ShadowFit.h"

#include <glm/gtc/matrix_transform.hpp>

namespace platform {

namespace {
// How far behind the visible area (toward the light) casters are still taken in.
constexpr float kCasterReach = 60.f;
}  // namespace

ShadowFrame FitShadow(const RenderView& camera, Quat lightRotation, float distance, int mapSize) {
  const Mat4 inverse = glm::inverse(camera.projection * camera.view);
  // Corners of the frustum at the near and far planes, then the far ones pulled in to `distance`.
  Vec3 corners[8];
  int k = 0;
  for (float x : {-1.f, 1.f})
    for (float y : {-1.f, 1.f}) {
      Vec4 nearP = inverse * Vec4(x, y, -1.f, 1.f);
      Vec4 farP = inverse * Vec4(x, y, 1.f, 1.f);
      const Vec3 n = Vec3(nearP) / nearP.w, f = Vec3(farP) / farP.w;
      const float depth = glm::length(f - n);
      corners[k++] = n;
      corners[k++] = n + (f - n) * (depth > distance ? distance / depth : 1.f);
    }
  Vec3 centre(0.f);
  for (const Vec3& c : corners) centre += c;
  centre /= 8.f;
  float radius = 0.f;
  for (const Vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
  radius = std::ceil(radius);  // steady size while the camera turns

  // Snap the centre to the texel grid of the light's axes.
  const Mat4 axes = WorldToGlEye(Vec3Zero, lightRotation);
  Vec3 local = Vec3(axes * Vec4(centre, 1.f));
  const float texel = 2.f * radius / static_cast<float>(mapSize > 0 ? mapSize : 1);
  local.x = std::floor(local.x / texel) * texel;
  local.y = std::floor(local.y / texel) * texel;
  const Vec3 snapped = Vec3(glm::inverse(axes) * Vec4(local, 1.f));

  const Vec3 forward = lightRotation * Vec3Forward;
  const float back = radius + kCasterReach;
  ShadowFrame frame;
  frame.radius = radius;
  frame.view = WorldToGlEye(snapped - forward * back, lightRotation);
  const Mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.f, back + radius);
  frame.viewProjection = projection * frame.view;
  return frame;
}

}  // namespace platform
