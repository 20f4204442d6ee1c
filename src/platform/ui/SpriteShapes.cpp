// The generated sprite shapes: signed distance functions (in pixels, negative inside, y up from
// the centre) painted layer over layer with one pixel of anti-aliasing.
#include <algorithm>
#include <cmath>

#include "platform/ui/SpriteLibrary.h"

namespace platform::sprite_shapes {
namespace {

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

float Circle(Vec2 p, float r) { return Length(p) - r; }

// Folds the point into one quadrant and measures from the centre of the corner circle. The first
// term counts outside the inner box, the second inside it. For half size (8, 24) and r 8, the
// point (10, 0) gives q = (10, -16) and a distance of 10 - 8 = 2.
float RoundBox(Vec2 p, Vec2 halfSize, float r) {
  const Vec2 q = glm::abs(p) - halfSize + r;
  return Length(glm::max(q, Vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - r;
}

// h is the position of the nearest point on the segment, clamped to its ends, which makes the caps
// round. a and b must differ, or the division is by zero.
float Capsule(Vec2 p, Vec2 a, Vec2 b, float r) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
  return Length(pa - ba * h) - r;
}

float Triangle(Vec2 p, Vec2 p0, Vec2 p1, Vec2 p2) {
  const Vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
  const Vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
  const Vec2 pq0 = v0 - e0 * std::clamp(glm::dot(v0, e0) / glm::dot(e0, e0), 0.f, 1.f);
  const Vec2 pq1 = v1 - e1 * std::clamp(glm::dot(v1, e1) / glm::dot(e1, e1), 0.f, 1.f);
  const Vec2 pq2 = v2 - e2 * std::clamp(glm::dot(v2, e2) / glm::dot(e2, e2), 0.f, 1.f);
  // The sign of the winding, so the corners may be given in either order.
  const float s = (e0.x * e2.y - e0.y * e2.x) < 0.f ? -1.f : 1.f;
  // Takes the minimum of each component separately: x becomes the smallest squared edge distance,
  // and y stays positive only if the point is on the inner side of all three edges.
  const Vec2 d = glm::min(glm::min(Vec2(glm::dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                                   Vec2(glm::dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                          Vec2(glm::dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
  return -std::sqrt(d.x) * (d.y < 0.f ? -1.f : 1.f);
}

// Five-pointed star pointing up; r the tip radius, rf the inner radius as a fraction.
float Star5(Vec2 p, float r, float rf) {
  // k1 and k2 are unit normals of mirror lines, built from the cosine and sine of 36 degrees.
  // Reflecting across them folds the star's ten half-points onto one, leaving a single edge to
  // measure.
  const Vec2 k1(0.809016994375f, -0.587785252292f);
  const Vec2 k2(-k1.x, k1.y);
  p.x = std::abs(p.x);
  p -= 2.f * std::max(glm::dot(k1, p), 0.f) * k1;
  p -= 2.f * std::max(glm::dot(k2, p), 0.f) * k2;
  p.x = std::abs(p.x);
  p.y -= r;
  const Vec2 ba = rf * Vec2(-k1.y, k1.x) - Vec2(0.f, 1.f);
  // ba is the edge from tip to inner corner for a star of radius 1, so h runs up to r rather than
  // 1.
  const float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.f, r);
  return Length(p - ba * h) * ((p.y * ba.x - p.x * ba.y) < 0.f ? -1.f : 1.f);
}

float Union(float a, float b) { return std::min(a, b); }
// Inside only where the point is in a and out of the cut: a = -5 with cut = -2 gives 2, which is
// outside.
float Subtract(float a, float cut) { return std::max(a, -cut); }

// Straight-alpha RGBA built from layers painted "over" each other (kept premultiplied meanwhile).
class Painter {
 public:
  Painter(int width, int height) : _w(width), _h(height), _px(static_cast<std::size_t>(width) * height * 4, 0.f) {}

  // Paints one layer over what is already there, so the order of chained calls decides what shows.
  template <class Distance>
  Painter& Fill(Distance&& distance, Color c) {
    for (int y = 0; y < _h; ++y)
      for (int x = 0; x < _w; ++x) {
        // Samples the pixel's centre and flips y: on a 128x128 canvas, pixel (0, 0) is (-63.5,
        // 63.5).
        const Vec2 p(x + 0.5f - _w * 0.5f, _h * 0.5f - (y + 0.5f));
        // The edge gets half coverage; half a pixel inside is full and half a pixel outside is
        // none.
        const float coverage = std::clamp(0.5f - distance(p), 0.f, 1.f);
        if (coverage <= 0.f) continue;
        const float a = c.a * coverage;
        float* d = &_px[(static_cast<std::size_t>(y) * _w + x) * 4];
        d[0] = c.r * a + d[0] * (1.f - a);
        d[1] = c.g * a + d[1] * (1.f - a);
        d[2] = c.b * a + d[2] * (1.f - a);
        d[3] = a + d[3] * (1.f - a);
      }
    return *this;
  }

  std::unique_ptr<Sprite> Finish(std::string_view name, Vec4 border = Vec4(0.f)) const {
    std::vector<std::uint8_t> rgba(_px.size());
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    for (std::size_t i = 0; i < _px.size(); i += 4) {
      // Divides the alpha back out: a half-covered white pixel stores 0.5 / 0.5 = 1, written as
      // 255 with alpha 128.
      const float a = _px[i + 3];
      // Fully clear pixels keep white colour, so filtering at edges never darkens.
      for (int k = 0; k < 3; ++k) rgba[i + k] = a > 0.f ? byte(_px[i + k] / a) : 255;
      rgba[i + 3] = byte(a);
    }
    return std::make_unique<Sprite>(std::string(name), _w, _h, std::move(rgba), border);
  }

 private:
  int _w, _h;
  std::vector<float> _px;
};

Color Hex(const char* text) { return Color::FromHex(text).value_or(Color::White); }

// The two 40-pixel borders leave a 16-pixel middle to stretch.
std::unique_ptr<Sprite> RoundedRect() {
  // Corners of radius 32 inside a 40-pixel 9-slice border: the corners never stretch.
  return Painter(96, 96)
      .Fill([](Vec2 p) { return RoundBox(p, Vec2(47.5f), 32.f); }, Color::White)
      .Finish("RoundedRect", Vec4(40.f));
}

std::unique_ptr<Sprite> Arrow() {
  return Painter(128, 128)
      .Fill(
          [](Vec2 p) {
            // The shaft's round top reaches y 16, past the head's base at y 2, so the two join
            // without a gap.
            const float shaft = Capsule(p, {0.f, -50.f}, {0.f, 4.f}, 12.f);
            const float head = Triangle(p, {-42.f, 2.f}, {0.f, 58.f}, {42.f, 2.f});
            return Union(shaft, head);
          },
          Color::White)
      .Finish("Arrow");
}

// Painted from the bottom up: the 51-pixel disc leaves an 11-pixel rim of the first one, and the
// third layer is a thin ring from radius 40 to 44.
std::unique_ptr<Sprite> Coin() {
  return Painter(128, 128)
      .Fill([](Vec2 p) { return Circle(p, 62.f); }, Hex("#D98E10"))
      .Fill([](Vec2 p) { return Circle(p, 51.f); }, Hex("#FFC93C"))
      .Fill([](Vec2 p) { return std::abs(Circle(p, 42.f)) - 2.f; }, Hex("#F2AE22"))
      .Fill(
          [](Vec2 p) {
            return RoundBox(p, {8.f, 24.f}, 8.f);
          },
          Hex("#D98E10"))
      .Finish("Coin");
}

std::unique_ptr<Sprite> Lock() {
  return Painter(128, 128)
      .Fill(
          [](Vec2 p) {
            const float body = RoundBox(p - Vec2(0.f, -22.f), {44.f, 36.f}, 10.f);
            const Vec2 c = p - Vec2(0.f, 18.f);
            // Above c.y = 0 the shackle is a half ring; below it, two straight legs at x = ±27.
            // Both formulas agree at c.y = 0, so no seam shows, and the legs end inside the body.
            const float arc = c.y > 0.f ? std::abs(Circle(c, 27.f)) - 8.f
                                        : Length(Vec2(std::abs(c.x) - 27.f, std::max(-c.y - 20.f, 0.f))) - 8.f;
            const float keyhole = Union(Circle(p - Vec2(0.f, -16.f), 9.f), Capsule(p, {0.f, -16.f}, {0.f, -38.f}, 4.f));
            return Subtract(Union(body, arc), keyhole);
          },
          Color::White)
      .Finish("Lock");
}

std::unique_ptr<Sprite> Gear() {
  return Painter(128, 128)
      .Fill(
          [](Vec2 p) {
            constexpr int kTeeth = 8;
            constexpr float kStep = 2.f * Pi / kTeeth;
            // The angle runs from +Y and is rounded to the nearest 45 degrees, so one tooth
            // formula serves all eight: a point at 50 degrees is turned back by 45 and tested at
            // 5.
            const float sector = std::round(std::atan2(p.x, p.y) / kStep) * kStep;
            const float c = std::cos(sector), s = std::sin(sector);
            const Vec2 q(c * p.x - s * p.y, s * p.x + c * p.y);  // the nearest tooth turned to +Y
            const float tooth = RoundBox(q - Vec2(0.f, 50.f), {10.f, 12.f}, 3.f);
            return Subtract(Union(Circle(p, 44.f), tooth), Circle(p, 18.f));
          },
          Color::White)
      .Finish("Gear");
}

std::unique_ptr<Sprite> Box() {
  return Painter(128, 128)
      .Fill(
          [](Vec2 p) {
            return RoundBox(p, {56.f, 50.f}, 8.f);
          },
          Hex("#9C6A33"))
      .Fill(
          [](Vec2 p) {
            return RoundBox(p, {49.f, 43.f}, 4.f);
          },
          Hex("#D39A57"))
      .Fill(
          [](Vec2 p) {
            return RoundBox(p - Vec2(0.f, 20.f), {49.f, 3.f}, 1.f);
          },
          Hex("#9C6A33"))
      .Fill(
          [](Vec2 p) {
            // Painted last, so this upright band covers the middle of the horizontal strip.
            return RoundBox(p, {9.f, 43.f}, 1.f);
          },
          Hex("#EFCF8E"))
      .Finish("Box");
}

std::unique_ptr<Sprite> Hand() {
  return Painter(128, 128)
      .Fill(
          [](Vec2 p) {
            const float finger = Capsule(p, {-8.f, -4.f}, {-8.f, 50.f}, 11.f);
            const float palm = RoundBox(p - Vec2(6.f, -26.f), {30.f, 26.f}, 14.f);
            const float thumb = Capsule(p, {-24.f, -30.f}, {-42.f, -6.f}, 10.f);
            // The cuff's top and the palm's bottom both lie at y -52, and pixel centres half a
            // pixel to either side are fully covered, so no line shows between them.
            const float cuff = RoundBox(p - Vec2(8.f, -58.f), {26.f, 6.f}, 2.f);
            return Union(Union(finger, palm), Union(thumb, cuff));
          },
          Color::White)
      .Finish("Hand");
}

}  // namespace

// Feeds the error text for unknown sprites; a shape added to Make needs its name here to be listed
// there.
const std::vector<std::string_view>& Names() {
  static const std::vector<std::string_view> names{"RoundedRect", "Circle", "Ring", "Arrow", "Coin", "Lock",
                                                   "Check",       "Cross",  "Gear", "Star",  "Box",  "Hand"};
  return names;
}

// Draws the shape afresh on each call; SpriteLibrary::Generated does the caching and sets the
// path.
std::unique_ptr<Sprite> Make(std::string_view name) {
  if (name == "RoundedRect") return RoundedRect();
  if (name == "Circle")
    return Painter(128, 128).Fill([](Vec2 p) { return Circle(p, 63.f); }, Color::White).Finish(name);
  // A 15-pixel band from radius 48 to 63.
  if (name == "Ring")
    return Painter(128, 128).Fill([](Vec2 p) { return std::abs(Circle(p, 55.5f)) - 7.5f; }, Color::White).Finish(name);
  if (name == "Arrow") return Arrow();
  if (name == "Coin") return Coin();
  if (name == "Lock") return Lock();
  if (name == "Check")
    return Painter(128, 128)
        .Fill(
            [](Vec2 p) {
              // Both strokes share the end point (-14, -28), which gives a rounded corner.
              return Union(Capsule(p, {-42.f, 2.f}, {-14.f, -28.f}, 11.f),
                           Capsule(p, {-14.f, -28.f}, {44.f, 36.f}, 11.f));
            },
            Color::White)
        .Finish(name);
  if (name == "Cross")
    return Painter(128, 128)
        .Fill(
            [](Vec2 p) {
              return Union(Capsule(p, {-40.f, -40.f}, {40.f, 40.f}, 11.f),
                           Capsule(p, {-40.f, 40.f}, {40.f, -40.f}, 11.f));
            },
            Color::White)
        .Finish(name);
  if (name == "Gear") return Gear();
  if (name == "Star")
    return Painter(128, 128)
        .Fill([](Vec2 p) { return Star5(p - Vec2(0.f, -4.f), 62.f, 0.45f) - 1.f; }, Color::White)
        .Finish(name);
  if (name == "Box") return Box();
  if (name == "Hand") return Hand();
  return nullptr;
}

}  // namespace platform::sprite_shapes
