#pragma once
#include "platform/math/Math.h"

namespace platform {

class Transform;

// What the renderer needs from a camera, in OpenGL terms: `view` takes world points into GL's
// right-handed eye space (the left-handed world's Z is flipped here, and only here), and
// `projection` into GL clip space.
struct RenderView {
  Mat4 view{1.f};
  Mat4 projection{1.f};
  Vec3 position{0.f};
};

// View of a camera at `camera` looking along its forward; fieldOfView is vertical, in degrees.
RenderView BuildRenderView(const Transform& camera, float fieldOfView, float nearClip, float farClip, float aspect);
// The same from a world position and rotation.
RenderView BuildRenderView(Vec3 position, Quat rotation, float fieldOfView, float nearClip, float farClip,
                           float aspect);
// World → GL eye space for an eye at `position` with `rotation` (looking along its +Z).
Mat4 WorldToGlEye(Vec3 position, Quat rotation);

}  // namespace platform
