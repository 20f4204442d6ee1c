/*
 * Gathers what the last frame cost and sums it over a run. CountLastFrame merges the statistics of
 * the renderer and the UI pass, Add folds one such result into the running totals, and Line prints
 * them. Add needs calling once a frame, since Render resets its statistics each time.
 */
#include "platform/render/RenderReport.h"

#include <algorithm>
#include <cstdio>

#include "platform/render/Renderer.h"
#include "platform/render/UiPass.h"

namespace platform {

FrameRenderCounts CountLastFrame(const Engine& engine) {
  FrameRenderCounts counts;
  if (const Renderer* renderer = engine.FindService<Renderer>()) {
    const RenderStats& s = renderer->stats();
    counts.sceneDrawCalls = s.drawCalls;
    counts.shaderSwitches += s.shaderSwitches;
    counts.triangles += s.triangles;
    counts.bufferAllocations += s.bufferAllocations;
  }
  if (const UiPass* ui = engine.FindService<UiPass>()) {
    const UiPassStats& s = ui->stats();
    counts.uiDrawCalls = s.drawCalls;
    counts.shaderSwitches += s.shaderSwitches;
    // Three vertices count as one triangle, so 300 UI vertices add 100.
    counts.triangles += s.vertices / 3;
    counts.bufferAllocations += s.bufferAllocations;
  }
  counts.drawCalls = counts.sceneDrawCalls + counts.uiDrawCalls;
  return counts;
}

void RenderReport::Add(const FrameRenderCounts& frame) {
  ++_frames;
  _last = frame;
  _mostDrawCalls = std::max(_mostDrawCalls, frame.drawCalls);
  _drawCalls += frame.drawCalls;
  _bufferAllocations += frame.bufferAllocations;
  // _frames has already been raised, so numbers start at 1: allocations of 2, 0 and 1 leave 3
  // here.
  if (frame.bufferAllocations > 0) _lastAllocatingFrame = _frames;
}

std::string RenderReport::Line() const {
  char line[320];
  // The cast keeps the fraction: 25 calls in 2 frames give 12.5.
  const double mean = _frames > 0 ? static_cast<double>(_drawCalls) / _frames : 0.0;
  std::snprintf(line, sizeof line,
                "render: last frame %d draw calls (3D %d, UI %d), %d shader switches, %lld triangles; "
                "%d frames, %.1f draw calls a frame, at most %d; %d buffer allocations, the last in frame %d",
                _last.drawCalls, _last.sceneDrawCalls, _last.uiDrawCalls, _last.shaderSwitches, _last.triangles,
                _frames, mean, _mostDrawCalls, _bufferAllocations, _lastAllocatingFrame);
  return line;
}

}  // namespace platform
