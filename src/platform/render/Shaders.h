#pragma once

namespace platform::shaders {

// GLSL 330 core, kept within what GLES 3.0 offers (no texture gathers, no base instance,
// no border clamping) so the same code ports with only the version line changed.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

}  // namespace platform::shaders
