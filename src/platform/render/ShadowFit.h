#pragma once
#include "platform/math/Math.h"
#include "platform/render/RenderView.h"

namespace platform {

// The light's view of the shadowed area: an orthographic box around the part of the camera's
// view frustum nearer than `distance`, extended toward the light so casters behind the
// camera's view still throw their shadows in.
struct ShadowFrame {
  Mat4 view{1.f};  // world → light eye space (GL conventions)
  Mat4 viewProjection{1.f};
  float radius = 0.f;  // half-width of the box, metres
};

// `lightRotation` points the light's forward (+Z) along its rays. The box centre is snapped to
// whole shadow-map texels so the shadows do not shimmer while the camera moves.
ShadowFrame FitShadow(const RenderView& camera, Quat lightRotation, float distance, int mapSize);

}  // namespace platform
