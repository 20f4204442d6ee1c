#pragma once
#include <string>

namespace platform {

class Engine;

// What one rendered frame cost: the 3D passes and the UI pass together.
struct FrameRenderCounts {
  int drawCalls = 0;
  int sceneDrawCalls = 0;  // shadow and lit passes
  int uiDrawCalls = 0;
  int shaderSwitches = 0;
  long long triangles = 0;
  int bufferAllocations = 0;
};

// The last frame's counts of the engine's renderer and UI pass (zeros without them).
FrameRenderCounts CountLastFrame(const Engine& engine);

// Counts of a run's frames, added after each one, summed up in one line.
class RenderReport {
 public:
  void Add(const FrameRenderCounts& frame);
  int frames() const { return _frames; }
  const FrameRenderCounts& last() const { return _last; }
  int mostDrawCalls() const { return _mostDrawCalls; }
  int bufferAllocations() const { return _bufferAllocations; }
  // Frame number (from 1) of the last frame that gave a buffer new storage, 0 when none did.
  int lastAllocatingFrame() const { return _lastAllocatingFrame; }
  // "render: last frame 24 draw calls (3D 12, UI 12), 3 shader switches, 51234 triangles; ..."
  std::string Line() const;

 private:
  int _frames = 0;
  FrameRenderCounts _last;
  int _mostDrawCalls = 0;
  long long _drawCalls = 0;
  int _bufferAllocations = 0;
  int _lastAllocatingFrame = 0;
};

}  // namespace platform
