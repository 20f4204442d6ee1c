/*
 * Keeps one process-wide GL dialect, preset per platform, which shader compilation and the program
 * cache read; set it before either runs.
 */
#include "platform/render/GlApi.h"

namespace platform {
namespace {

#ifdef __EMSCRIPTEN__
GlDialect dialect = GlDialect::Es300;
#else
GlDialect dialect = GlDialect::Desktop330;
#endif

}  // namespace

void SetGlDialect(GlDialect value) { dialect = value; }

GlDialect CurrentGlDialect() { return dialect; }

const char* ShaderVersionLine() { return dialect == GlDialect::Es300 ? "#version 300 es\n" : "#version 330 core\n"; }

}  // namespace platform
