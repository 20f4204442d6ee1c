/*
 * Draws a frame into renderbuffers of its own and copies it to the window or makes it readable.
 * Ensure must run first, as it creates the draw target; BindForDrawing then directs rendering
 * there. Present and BindForReading both take the finished frame, going through Resolved when it
 * needs one sample a pixel. All of it, the destructor included, needs the GL context to be
 * current.
 */
#include "platform/render/FrameTarget.h"

#include "platform/log/Log.h"
#include "platform/render/GlApi.h"

namespace platform {
namespace {

// Multisampled into a framebuffer of the same size in one blit. GLES (WebGL2) resolves only
// between identical formats, which its default framebuffer need not have: there the frame goes
// through the resolved image.
#ifdef __EMSCRIPTEN__
constexpr bool kResolveIntoWindow = false;
#else
constexpr bool kResolveIntoWindow = true;
#endif

// Zero samples selects plain storage, as used for the resolved image.
unsigned NewRenderbuffer(int samples, GLenum format, int width, int height) {
  unsigned renderbuffer = 0;
  glGenRenderbuffers(1, &renderbuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
  if (samples > 0)
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  else
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  return renderbuffer;
}

// A depth of 0 means no depth attachment. The new framebuffer stays bound on return, and an
// incomplete one is logged but still returned.
unsigned NewFramebuffer(unsigned color, unsigned depth, int width, int height) {
  unsigned framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  if (depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("The renderer's framebuffer is incomplete at " + std::to_string(width) + "x" + std::to_string(height));
  return framebuffer;
}

}  // namespace

FrameTarget::~FrameTarget() { Release(); }

void FrameTarget::Release() {
  if (_drawFbo) glDeleteFramebuffers(1, &_drawFbo);
  if (_resolveFbo) glDeleteFramebuffers(1, &_resolveFbo);
  if (_drawColor) glDeleteRenderbuffers(1, &_drawColor);
  if (_drawDepth) glDeleteRenderbuffers(1, &_drawDepth);
  if (_resolveColor) glDeleteRenderbuffers(1, &_resolveColor);
  // Zeroed names make a repeated call harmless and let Resolved see that its image must be made
  // again at the new size.
  _drawFbo = _resolveFbo = _drawColor = _drawDepth = _resolveColor = 0;
}

void FrameTarget::Ensure(int width, int height, int samples) {
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Clamping comes before the comparison below: a request for 8 samples where 4 is the maximum is
  // stored as 4, so repeating it does not rebuild the target. A count of 1 becomes 0, plain
  // storage.
  if (samples > maxSamples) samples = maxSamples;
  if (samples < 2) samples = 0;
  if (width == _width && height == _height && samples == _samples) return;
  Release();
  _width = width;
  _height = height;
  _samples = samples;
  // 16-bit depth: half the storage of 24 bits (4 MB at 540x960x4). Flat ground layers a few
  // millimetres apart stay apart by their drawing order (Renderer::DrawLitPass), not by depth bits.
  _drawColor = NewRenderbuffer(samples, GL_RGBA8, width, height);
  _drawDepth = NewRenderbuffer(samples, GL_DEPTH_COMPONENT16, width, height);
  _drawFbo = NewFramebuffer(_drawColor, _drawDepth, width, height);
}

void FrameTarget::BindForDrawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, _drawFbo);
  glViewport(0, 0, _width, _height);
}

unsigned FrameTarget::Resolved() {
  if (_samples == 0) return _drawFbo;
  if (!_resolveFbo) {
    _resolveColor = NewRenderbuffer(0, GL_RGBA8, _width, _height);
    _resolveFbo = NewFramebuffer(_resolveColor, 0, _width, _height);
  }
  // Runs on every call, since the kept image would otherwise show an earlier frame. A multisample
  // resolve requires source and destination rectangles of equal size.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _drawFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFbo);
  glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  return _resolveFbo;
}

void FrameTarget::Present(int windowWidth, int windowHeight) {
  const bool sameSize = windowWidth == _width && windowHeight == _height;
  // GL cannot scale while it resolves samples, so a window of another size needs the resolved
  // image first.
  const unsigned source = sameSize && kResolveIntoWindow ? _drawFbo : Resolved();
  // Both bindings are set after Resolved, which may have changed them for its own blit.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, _width, _height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                    sameSize ? GL_NEAREST : GL_LINEAR);
  // The window's framebuffer is left bound, so BindForDrawing is needed again before the next
  // frame is drawn.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::BindForReading() { glBindFramebuffer(GL_READ_FRAMEBUFFER, Resolved()); }

}  // namespace platform
