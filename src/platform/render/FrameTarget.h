#pragma once

namespace platform {

// The framebuffers a frame is drawn into: a (multisampled) colour + 16-bit depth target. A window
// of the frame's size gets the samples resolved straight into it; a plain resolved image is made
// only where one is needed (screenshots and read-backs, a window of another size) and kept from
// then on. Drawing into our own target keeps screenshots independent of the window surface.
class FrameTarget {
 public:
  FrameTarget() = default;
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  // (Re)creates the target when the size or sample count changed.
  void Ensure(int width, int height, int samples);
  void BindForDrawing() const;
  // Copies the frame to the window's framebuffer of that size.
  void Present(int windowWidth, int windowHeight);
  // Binds the frame, resolved, as the read framebuffer (for glReadPixels).
  void BindForReading();
  int width() const { return _width; }
  int height() const { return _height; }
  // Whether a plain resolved image exists beside the multisampled one.
  bool hasResolvedCopy() const { return _resolveFbo != 0; }

 private:
  void Release();
  // The framebuffer holding the frame with one sample a pixel: the draw target itself without
  // multisampling, otherwise the resolved image (made on first use), resolved now.
  unsigned Resolved();

  int _width = 0, _height = 0, _samples = -1;
  unsigned _drawFbo = 0, _drawColor = 0, _drawDepth = 0;
  unsigned _resolveFbo = 0, _resolveColor = 0;
};

}  // namespace platform
