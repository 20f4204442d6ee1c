/*
 * Holds the GLSL sources of the two programs the renderer builds: a lit one that shades, shadows
 * and fogs the instances, and a depth-only one that fills the shadow map. Both vertex shaders read
 * the same instance attributes, so the locations must agree with each other and with the buffer
 * layout. Uniform names are looked up as strings by the renderer, so renaming one here means
 * changing it there too.
 */
#include "platform/render/Shaders.h"

namespace platform::shaders {

// Per-instance attributes: model matrix (locations 2–5), normal matrix (6–8), colour (9),
// emission with the receive-shadows flag in alpha (10).
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iEmission;

uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uNormalOffset;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec4 vColor;
out vec4 vEmission;
out vec4 vShadowPosition;

void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vec3 normal = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
  vWorldPosition = world.xyz;
  vNormal = normal;
  vColor = iColor;
  vEmission = iEmission;
  // Looking the shadow up slightly off the surface removes self-shadowing acne.
  vShadowPosition = uLightViewProjection * vec4(world.xyz + normal * uNormalOffset, 1.0);
  gl_Position = uViewProjection * world;
}
)";

// Points outside the shadow map count as lit, and the fade makes that border invisible: at 1/24 of
// the map's width from the edge a shadow has half its strength, from 1/12 inward all of it.
// Surfaces turned away from the sun skip the nine lookups, since their diffuse term is zero
// anyway. Fog grows linearly with distance: with start 45 and factor 1/95, a point 92.5 m away is
// half fog.
const char* const kLitFragment = R"(#version 330 core
precision highp float;
precision highp sampler2DShadow;

in vec3 vWorldPosition;
in vec3 vNormal;
in vec4 vColor;
in vec4 vEmission;
in vec4 vShadowPosition;

uniform vec3 uToSun;         // unit vector toward the light
uniform vec3 uSunColor;      // colour × intensity
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFog;           // start, 1 / (end − start), enabled
uniform int uShadowsOn;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform sampler2DShadow uShadowMap;

out vec4 fragColor;

float SunVisibility() {
  vec3 p = vShadowPosition.xyz / vShadowPosition.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // 3 × 3 taps, each bilinearly compared by the hardware: a soft edge of about 3 texels.
  float lit = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z));
  lit /= 9.0;
  // Fade out towards the edge of the shadowed area instead of cutting off.
  vec2 edge = min(p.xy, 1.0 - p.xy);
  float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
  return mix(1.0, lit, fade);
}

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 albedo = vColor.rgb;

  float diffuse = max(dot(n, uToSun), 0.0);
  float visibility = 1.0;
  if (uShadowsOn != 0 && vEmission.a > 0.5 && diffuse > 0.0)
    visibility = mix(1.0, SunVisibility(), uShadowStrength);

  // Hemisphere ambient: full from above, a little less from below, so nothing goes black.
  float hemisphere = 0.72 + 0.28 * (n.y * 0.5 + 0.5);
  vec3 toEye = normalize(uCameraPosition - vWorldPosition);
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.18;

  vec3 light = uAmbient * hemisphere + uSunColor * diffuse * visibility;
  vec3 color = albedo * light + rim * uAmbient * albedo + vEmission.rgb;

  if (uFog.z > 0.5) {
    float f = clamp((length(uCameraPosition - vWorldPosition) - uFog.x) * uFog.y, 0.0, 1.0);
    color = mix(color, uFogColor, f);
  }
  fragColor = vec4(color, vColor.a);
}
)";

// Takes only the position and the model matrix, leaving the other attributes unread. Its light
// matrix must be the one the lit pass gets, or the depths compared there would not match.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;

uniform mat4 uLightViewProjection;

void main() {
  gl_Position = uLightViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// Empty because the rasteriser writes the depth by itself and the shadow framebuffer has no colour
// attachment.
const char* const kShadowFragment = R"(#version 330 core
precision mediump float;
void main() {}
)";

}  // namespace platform::shaders
