#include "platform/render/FrameTarget.h"

#include "platform/log/Log.h"
#include "platform/render/GlApi.h"

namespace platform {

FrameTarget::~FrameTarget() { Release(); }

void FrameTarget::Release() {
  if (_drawFbo) glDeleteFramebuffers(1, &_drawFbo);
  if (_resolveFbo) glDeleteFramebuffers(1, &_resolveFbo);
  if (_drawColor) glDeleteRenderbuffers(1, &_drawColor);
  if (_drawDepth) glDeleteRenderbuffers(1, &_drawDepth);
  if (_resolveColor) glDeleteRenderbuffers(1, &_resolveColor);
  _drawFbo = _resolveFbo = _drawColor = _drawDepth = _resolveColor = 0;
}

void FrameTarget::Ensure(int width, int height, int samples) {
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  if (samples > maxSamples) samples = maxSamples;
  if (samples < 2) samples = 0;
  if (width == _width && height == _height && samples == _samples) return;
  Release();
  _width = width;
  _height = height;
  _samples = samples;

  glGenRenderbuffers(1, &_resolveColor);
  glBindRenderbuffer(GL_RENDERBUFFER, _resolveColor);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glGenFramebuffers(1, &_resolveFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, _resolveFbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolveColor);

  glGenRenderbuffers(1, &_drawDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, _drawDepth);
  if (samples > 0) {
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glGenRenderbuffers(1, &_drawColor);
    glBindRenderbuffer(GL_RENDERBUFFER, _drawColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glGenFramebuffers(1, &_drawFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _drawColor);
  } else {
    // Without multisampling the plain target is drawn into directly.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _drawDepth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("The renderer's framebuffer is incomplete at " + std::to_string(width) + "x" + std::to_string(height));
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

void FrameTarget::BindForDrawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, _drawFbo ? _drawFbo : _resolveFbo);
  glViewport(0, 0, _width, _height);
}

void FrameTarget::Resolve() const {
  if (!_drawFbo) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _drawFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFbo);
  glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void FrameTarget::Present(int windowWidth, int windowHeight) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolveFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  const GLenum filter = (windowWidth == _width && windowHeight == _height) ? GL_NEAREST : GL_LINEAR;
  glBlitFramebuffer(0, 0, _width, _height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, filter);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::BindForReading() const { glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolveFbo); }

}  // namespace platform
