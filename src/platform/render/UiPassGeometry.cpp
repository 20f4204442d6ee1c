/*
 * Turns a UI rectangle, given in local units, into a triangle list. AppendImage picks the shape
 * for the image's type: a nine-part grid, a partial fill or a plain quad. The shapes are worked
 * out in flat local coordinates, and Push alone maps each point through the RectFrame, so rotation
 * and scale never enter the fill arithmetic. Vertices are added to the end of the caller's vector,
 * which is not cleared here, and an empty shape adds none.
 */
#include "platform/render/UiPassGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Image.h"

namespace platform {

// Two edges from the bottom-left corner define the frame, so c[2] is not read. Each axis is the
// world step for one local unit: a width of 200 spanning 100 world units gives an axisX of length
// 0.5. A zero side keeps the default axis instead of dividing by zero.
RectFrame RectFrame::From(const Rect& local, const std::array<Vec3, 4>& c) {
  RectFrame f;
  f.local = local;
  f.origin = c[0];
  if (local.width != 0.f) f.axisX = (c[3] - c[0]) / local.width;
  if (local.height != 0.f) f.axisY = (c[1] - c[0]) / local.height;
  return f;
}

namespace ui_geometry {
namespace {

constexpr float kTwoPi = 2.f * Pi;

// The height is flipped because local y grows upwards while v grows downwards: the bottom edge
// gives v = 1, the top edge v = 0.
Vec2 UvIn(const Rect& full, Vec2 p) {
  const float u = full.width != 0.f ? (p.x - full.x) / full.width : 0.f;
  const float v = full.height != 0.f ? 1.f - (p.y - full.y) / full.height : 0.f;
  return {u, v};
}

void Push(const RectFrame& f, Vec2 p, Vec2 uv, Vec4 color, std::vector<UiVertex>& out) {
  out.push_back(UiVertex{f.At(p), uv, color});
}

// Distance along dir from c (inside r or on its edge) to r's boundary.
Vec2 ToBoundary(const Rect& r, Vec2 c, Vec2 dir) {
  // The cosine of a quarter turn comes out as a tiny non-zero number. For a ray going up from a
  // point on the left edge, that could count as heading out through the edge at distance 0 and
  // collapse the ray onto its start.
  if (std::abs(dir.x) < 1e-6f) dir.x = 0.f;
  if (std::abs(dir.y) < 1e-6f) dir.y = 0.f;
  float t = Infinity;
  if (dir.x > 0.f) t = std::min(t, (r.x + r.width - c.x) / dir.x);
  if (dir.x < 0.f) t = std::min(t, (r.x - c.x) / dir.x);
  if (dir.y > 0.f) t = std::min(t, (r.y + r.height - c.y) / dir.y);
  if (dir.y < 0.f) t = std::min(t, (r.y - c.y) / dir.y);
  // A zero direction meets no edge and leaves t infinite; the result is then c itself.
  if (!std::isfinite(t)) t = 0.f;
  return c + dir * std::max(t, 0.f);
}

// fmod keeps the sign of its input, so a negative remainder is moved up one turn: -90 degrees
// becomes 270.
float Wrap(float a) {
  a = std::fmod(a, kTwoPi);
  return a < 0.f ? a + kTwoPi : a;
}

// The rectangle of the sprite's aspect inside r, placed by the pivot.
Rect Fit(const Rect& r, Vec2 spriteSize, Vec2 pivot) {
  if (spriteSize.x <= 0.f || spriteSize.y <= 0.f || r.width <= 0.f || r.height <= 0.f) return r;
  const float aspect = spriteSize.x / spriteSize.y;
  Rect out = r;
  // The side that is too long is cut. A square sprite in a 200 by 100 rectangle gets width 100,
  // and a pivot of 0.5 shifts it right by 50.
  if (r.width / r.height > aspect)
    out.width = r.height * aspect;
  else
    out.height = r.width / aspect;
  out.x = r.x + (r.width - out.width) * pivot.x;
  out.y = r.y + (r.height - out.height) * pivot.y;
  return out;
}

// Needs a non-null sprite, which AppendImage checks before calling.
void AppendSliced(const Image& image, const RectFrame& frame, const Rect& r, Vec4 color, std::vector<UiVertex>& out) {
  const Sprite& s = *image.sprite;
  const Vec4 b = s.border();  // left, bottom, right, top
  // Borders shrink together when the rectangle is smaller than both of them.
  const float sx = b.x + b.z > r.width ? r.width / (b.x + b.z) : 1.f;
  const float sy = b.y + b.w > r.height ? r.height / (b.y + b.w) : 1.f;
  // With borders of 30 and 30 in a width of 40, sx is 2/3: each border takes 20 and the middle
  // column vanishes. The texture cuts below use the unscaled borders, so a shrunken border is
  // squeezed, not cropped.
  const float xs[4] = {r.x, r.x + b.x * sx, r.x + r.width - b.z * sx, r.x + r.width};
  const float ys[4] = {r.y, r.y + b.y * sy, r.y + r.height - b.w * sy, r.y + r.height};
  const float us[4] = {0.f, b.x / s.width(), 1.f - b.z / s.width(), 1.f};
  const float vs[4] = {1.f, 1.f - b.y / s.height(), b.w / s.height(), 0.f};  // v counts from the top
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !image.fillCenter) continue;
      const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      if (cell.width <= 0.f || cell.height <= 0.f) continue;
      AppendQuad(frame, cell, Vec4(us[i], vs[j + 1], us[i + 1], vs[j]), color, out);
    }
}

void AppendFilled(const Image& image, const RectFrame& frame, const Rect& r, Vec4 color, std::vector<UiVertex>& out) {
  const float amount = Clamp01(image.fillAmount);
  if (amount <= 0.f) return;
  if (amount >= 1.f) {
    AppendRectPart(frame, r, r, color, out);
    return;
  }
  const int origin = image.fillOrigin;
  // Angles grow counter-clockwise, so a clockwise fill has a negative sweep.
  const float dir = image.fillClockwise ? -1.f : 1.f;
  const Vec2 c = r.center();
  switch (image.fillMethod) {
    case Image::FillMethod::Horizontal: {
      Rect part = r;
      part.width = r.width * amount;
      if (origin == Image::Right) part.x = r.x + r.width - part.width;
      AppendRectPart(frame, r, part, color, out);
      return;
    }
    case Image::FillMethod::Vertical: {
      Rect part = r;
      part.height = r.height * amount;
      if (origin == Image::Top) part.y = r.y + r.height - part.height;
      AppendRectPart(frame, r, part, color, out);
      return;
    }
    case Image::FillMethod::Radial90: {
      // Around a corner; the sweep starts on one of its edges and turns a quarter.
      static constexpr float kDiagonal[4] = {45.f, -45.f, -135.f, 135.f};
      const Vec2 corners[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
      const int k = std::clamp(origin, 0, 3);
      // Clockwise from the bottom-left corner this gives 45 + 45 = 90 degrees, straight up, and a
      // full sweep would end at 0, along the bottom edge. The corner order must match kDiagonal.
      const float start = (kDiagonal[k] - dir * 45.f) * Deg2Rad;
      AppendRadial(frame, r, corners[k], start, dir * amount * 0.5f * Pi, color, out);
      return;
    }
    case Image::FillMethod::Radial180: {
      // Around the middle of an edge (inward normals: up, right, down, left).
      static constexpr float kInward[4] = {90.f, 0.f, -90.f, 180.f};
      const Vec2 centres[4] = {{c.x, r.y}, {r.x, c.y}, {c.x, r.y + r.height}, {r.x + r.width, c.y}};
      const int k = std::clamp(origin, 0, 3);
      // Clockwise from the bottom edge: 90 + 90 = 180 degrees, so the sweep begins pointing left
      // and passes through up towards right.
      const float start = (kInward[k] - dir * 90.f) * Deg2Rad;
      AppendRadial(frame, r, centres[k], start, dir * amount * Pi, color, out);
      return;
    }
    case Image::FillMethod::Radial360: {
      static constexpr float kStart[4] = {-90.f, 0.f, 90.f, 180.f};  // bottom, right, top, left
      AppendRadial(frame, r, c, kStart[std::clamp(origin, 0, 3)] * Deg2Rad, dir * amount * kTwoPi, color, out);
      return;
    }
  }
}

}  // namespace

// Two triangles share the diagonal from bottom-left to top-right, both clockwise in local space.
void AppendQuad(const RectFrame& frame, const Rect& r, Vec4 uv, Vec4 color, std::vector<UiVertex>& out) {
  const Vec2 bl = r.min(), tl{r.x, r.y + r.height}, tr = r.max(), br{r.x + r.width, r.y};
  const Vec2 uvBl{uv.x, uv.w}, uvTl{uv.x, uv.y}, uvTr{uv.z, uv.y}, uvBr{uv.z, uv.w};
  Push(frame, bl, uvBl, color, out);
  Push(frame, tl, uvTl, color, out);
  Push(frame, tr, uvTr, color, out);
  Push(frame, bl, uvBl, color, out);
  Push(frame, tr, uvTr, color, out);
  Push(frame, br, uvBr, color, out);
}

void AppendRectPart(const RectFrame& frame, const Rect& full, const Rect& part, Vec4 color,
                    std::vector<UiVertex>& out) {
  if (part.width <= 0.f || part.height <= 0.f) return;
  // a belongs to the bottom-left and b to the top-right, so the top v comes from b. A part
  // covering the left half gets u from 0 to 0.5, which crops the sprite rather than squeezing it.
  const Vec2 a = UvIn(full, part.min()), b = UvIn(full, part.max());
  AppendQuad(frame, part, Vec4(a.x, b.y, b.x, a.y), color, out);
}

void AppendRadial(const RectFrame& frame, const Rect& full, Vec2 centre, float startAngle, float sweep, Vec4 color,
                  std::vector<UiVertex>& out) {
  const float span = std::min(std::abs(sweep), kTwoPi);
  if (span <= 0.f || full.width <= 0.f || full.height <= 0.f) return;
  // Boundary points: where the sweep starts, the corners it passes, where it ends.
  struct Stop {
    float at;
    Vec2 p;
  };
  // Six is the most there can be: the start, four corners and the end.
  Stop stops[6];
  int n = 0;
  stops[n++] = {0.f, ToBoundary(full, centre, {std::cos(startAngle), std::sin(startAngle)})};
  const Vec2 corners[4] = {full.min(), {full.x, full.y + full.height}, full.max(), {full.x + full.width, full.y}};
  for (const Vec2& k : corners) {
    const Vec2 v = k - centre;
    // A corner fill has its centre on one of these corners, which has no direction from itself.
    if (glm::dot(v, v) < 1e-8f) continue;  // the fan's own centre
    const float angle = std::atan2(v.y, v.x);
    // Angular distance from the start, measured the way the sweep turns. On a square, half a
    // clockwise turn from the top starts at 90 degrees: the top-right corner lies at 45, the
    // bottom-right at 135, and the bottom-left at 225 is beyond the span of 180. Without the
    // corner stops, the triangles would cut straight across the corners.
    const float at = sweep < 0.f ? Wrap(startAngle - angle) : Wrap(angle - startAngle);
    if (!(at > 1e-5f && at < span - 1e-5f)) continue;
    int i = n++;  // insertion in sweep order
    // Stopping at index 1 keeps the start point first.
    for (; i > 1 && stops[i - 1].at > at; --i) stops[i] = stops[i - 1];
    stops[i] = {at, k};
  }
  const float end = startAngle + (sweep < 0.f ? -span : span);
  stops[n++] = {span, ToBoundary(full, centre, {std::cos(end), std::sin(end)})};
  const Vec2 uvCentre = UvIn(full, centre);
  // Each neighbouring pair of stops makes one triangle with the centre, so the winding follows the
  // sign of the sweep.
  for (int i = 0; i + 1 < n; ++i) {
    Push(frame, centre, uvCentre, color, out);
    Push(frame, stops[i].p, UvIn(full, stops[i].p), color, out);
    Push(frame, stops[i + 1].p, UvIn(full, stops[i + 1].p), color, out);
  }
}

void AppendImage(const Image& image, const RectFrame& frame, Vec2 pivot, Vec4 color, std::vector<UiVertex>& out) {
  Rect r = frame.local;
  if (r.width <= 0.f || r.height <= 0.f) return;
  const Sprite* sprite = image.sprite.get();
  const bool sliced = image.type == Image::Type::Sliced && sprite && sprite->hasBorder();
  if (sliced) {
    AppendSliced(image, frame, r, color, out);
    return;
  }
  // The fitted rectangle is passed on as the full one, so the whole sprite maps onto it. A sliced
  // image whose sprite has no border skips this and is stretched as a plain quad.
  if (image.preserveAspect && sprite && image.type != Image::Type::Sliced) r = Fit(r, sprite->size(), pivot);
  if (image.type == Image::Type::Filled)
    AppendFilled(image, frame, r, color, out);
  else
    AppendRectPart(frame, r, r, color, out);
}

}  // namespace ui_geometry
}  // namespace platform
