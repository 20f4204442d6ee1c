#pragma once

namespace platform {

// The framebuffers a frame is drawn into: a (multisampled) colour + depth target, resolved
// into a plain colour target that screenshots read and the window is given. Drawing into our
// own targets keeps screenshots independent of the window surface and its size.
class FrameTarget {
 public:
  FrameTarget() = default;
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  // (Re)creates the targets when the size or sample count changed.
  void Ensure(int width, int height, int samples);
  void BindForDrawing() const;
  // Resolves the samples into the plain target.
  void Resolve() const;
  // Copies the resolved image to the window's framebuffer.
  void Present(int windowWidth, int windowHeight) const;
  void BindForReading() const;
  int width() const { return _width; }
  int height() const { return _height; }

 private:
  void Release();

  int _width = 0, _height = 0, _samples = -1;
  unsigned _drawFbo = 0, _drawColor = 0, _drawDepth = 0;
  unsigned _resolveFbo = 0, _resolveColor = 0;
};

}  // namespace platform
