#include "platform/render/RenderView.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/Transform.h"

namespace platform {

Mat4 WorldToGlEye(Vec3 position, Quat rotation) {
  // The inverse of the eye's rigid transform, then Z negated: the world's +Z (forward) becomes
  // GL's −Z (into the screen). Scale is ignored so a scaled camera parent does not skew the view.
  const Mat4 eyeToWorld = TRS(position, rotation, Vec3One);
  Mat4 flip(1.f);
  flip[2][2] = -1.f;
  return flip * glm::inverse(eyeToWorld);
}

RenderView BuildRenderView(Vec3 position, Quat rotation, float fieldOfView, float nearClip, float farClip,
                           float aspect) {
  RenderView v;
  v.position = position;
  v.view = WorldToGlEye(position, rotation);
  v.projection = glm::perspective(fieldOfView * Deg2Rad, aspect > 0.f ? aspect : 1.f, nearClip, farClip);
  return v;
}

RenderView BuildRenderView(const Transform& camera, float fieldOfView, float nearClip, float farClip, float aspect) {
  return BuildRenderView(camera.position(), camera.rotation(), fieldOfView, nearClip, farClip, aspect);
}

}  // namespace platform
