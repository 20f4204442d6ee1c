#pragma once
// OpenGL for the engine: desktop GL 3.3 core through libepoxy, or GLES 3.0 / WebGL2 in the browser.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace platform {

// The shaders are written against GLSL 3.30 core; the window says at start-up which dialect its
// context compiles, and every shader's first line is replaced by that dialect's version line.
enum class GlDialect { Desktop330, Es300 };
void SetGlDialect(GlDialect dialect);
GlDialect CurrentGlDialect();
const char* ShaderVersionLine();

}  // namespace platform
