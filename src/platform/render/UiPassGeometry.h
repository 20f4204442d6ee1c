#pragma once
#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class Image;

// One vertex of the UI pass: position (screen pixels under a screen-space canvas, world units
// under a world-space one), texture coordinate (v = 0 at the top row) and premultiplied colour.
struct UiVertex {
  Vec3 position;
  Vec2 uv;
  Vec4 color;
};

// An element's rectangle in its local units and where it lies in the world: local point p maps
// to origin + axisX * (p.x - local.x) + axisY * (p.y - local.y).
struct RectFrame {
  Rect local;
  Vec3 origin{0.f};
  Vec3 axisX{1.f, 0.f, 0.f};
  Vec3 axisY{0.f, 1.f, 0.f};

  // From the rectangle and its world corners (bottom-left, top-left, top-right, bottom-right).
  static RectFrame From(const Rect& local, const std::array<Vec3, 4>& corners);
  Vec3 At(Vec2 p) const { return origin + axisX * (p.x - local.x) + axisY * (p.y - local.y); }
};

// Triangle lists (three vertices each) for the UI pass.
namespace ui_geometry {
// The part `part` of rectangle `full` (local units), textured as if the whole sprite covered `full`.
void AppendRectPart(const RectFrame& frame, const Rect& full, const Rect& part, Vec4 color, std::vector<UiVertex>& out);
// A quad with explicit texture coordinates (u0, v0 at the top-left; u1, v1 at the bottom-right).
void AppendQuad(const RectFrame& frame, const Rect& r, Vec4 uv, Vec4 color, std::vector<UiVertex>& out);
// A triangle fan from `centre` over `full` from startAngle (radians, counter-clockwise from +x)
// sweeping `sweep` radians (negative: clockwise), cut by the rectangle's edges.
void AppendRadial(const RectFrame& frame, const Rect& full, Vec2 centre, float startAngle, float sweep, Vec4 color,
                  std::vector<UiVertex>& out);
// Everything an Image draws (its type, fill and aspect), in its frame; `pivot` anchors preserveAspect.
void AppendImage(const Image& image, const RectFrame& frame, Vec2 pivot, Vec4 color, std::vector<UiVertex>& out);
}  // namespace ui_geometry

}  // namespace platform
