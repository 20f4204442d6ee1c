/*
 * Checks the triangles that images are turned into, and the generated sprites they may draw, on
 * the CPU without rendering a picture. The geometry tests append vertices to a list and let
 * Measure reduce it to an area and a centroid, which tell how much is covered and on which side.
 * Filled images run through a table of cases, radial sweeps are checked on a square, and sliced
 * panels at a wide and a narrow width. The last test counts texels by their alpha.
 */
#include <gtest/gtest.h>

#include "platform/render/UiPassGeometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteLibrary.h"
#include "support/SceneFixture.h"

using namespace platform;

namespace {

// Area and centroid of a triangle list, in the frame's (here identity) space.
struct Shape {
  float area = 0.f;
  Vec2 centroid{0.f};
};
// Takes the absolute half cross product of each triangle, so winding does not matter, but
// overlapping triangles count twice and show up as too much area. The centroid is the mean of the
// triangles' centroids weighted by area.
Shape Measure(const std::vector<UiVertex>& v) {
  Shape s;
  // Comparing i + 2 with the size keeps an empty list from underflowing and skips an incomplete
  // last triangle.
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    const Vec2 a(v[i].position), b(v[i + 1].position), c(v[i + 2].position);
    const float area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    s.area += area;
    s.centroid += (a + b + c) / 3.f * area;
  }
  // With nothing drawn, as for a fill amount of 0, the centroid stays at zero instead of becoming
  // NaN.
  if (s.area > 0.f) s.centroid /= s.area;
  return s;
}

const Rect kRect{10.f, 20.f, 200.f, 100.f};

// The origin is the local rectangle's own corner, so vertex positions come out in kRect's
// coordinates and can be compared with it directly.
RectFrame Identity() {
  RectFrame f;
  f.local = kRect;
  f.origin = Vec3(kRect.x, kRect.y, 0.f);
  return f;
}

struct FillCase {
  Image::FillMethod method;
  // Read according to the method, so each row of the table pairs it with a constant belonging to
  // that method.
  int origin;
  bool clockwise;
  float amount;
  // A zero component means that axis is not checked; full and empty fills, which lean nowhere, use
  // zero for both.
  Vec2 side;  // the direction from the rectangle's centre the filled part leans to
};

class FillGeometry : public testing_support::SceneTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillGeometry, CoversTheFilledShareOnTheExpectedSide) {
  const FillCase c = GetParam();
  auto* image = engine().CreateGameObject("I")->AddComponent<Image>();
  image->type = Image::Type::Filled;
  image->fillMethod = c.method;
  image->fillOrigin = c.origin;
  image->fillClockwise = c.clockwise;
  image->fillAmount = c.amount;
  std::vector<UiVertex> out;
  ui_geometry::AppendImage(*image, Identity(), Vec2(0.5f), Vec4(1.f), out);
  const Shape s = Measure(out);
  // Radial fills sweep angles, not areas: on a 2:1 rectangle only halves and wholes match
  // the amount exactly; the sides say where they go.
  EXPECT_NEAR(s.area, kRect.width * kRect.height * c.amount, 0.5f);
  const Vec2 lean = s.centroid - kRect.center();
  if (c.side.x != 0.f) {
    // Multiplying by the side makes the expected direction positive. A horizontal fill of 0.3 from
    // the left is 60 wide with its centroid at x = 40, against the centre's 110: -70 * -1 = 70.
    EXPECT_GT(lean.x * c.side.x, 1.f);
  }
  if (c.side.y != 0.f) {
    EXPECT_GT(lean.y * c.side.y, 1.f);
  }
  for (const UiVertex& v : out) {
    EXPECT_TRUE(v.position.x >= kRect.x - 1e-3f && v.position.x <= kRect.x + kRect.width + 1e-3f);
    EXPECT_TRUE(v.position.y >= kRect.y - 1e-3f && v.position.y <= kRect.y + kRect.height + 1e-3f);
    // Texture coordinates follow the position (v from the top).
    EXPECT_NEAR(v.uv.x, (v.position.x - kRect.x) / kRect.width, 1e-4f);
    // Positions grow upwards but v grows downwards: the bottom edge, y = 20, has v = 1 and the top
    // edge, y = 120, has v = 0.
    EXPECT_NEAR(v.uv.y, 1.f - (v.position.y - kRect.y) / kRect.height, 1e-4f);
  }
}

using M = Image::FillMethod;
// Radial rows keep to amounts of 0, 0.5 and 1, for which the area check holds on a 2:1 rectangle;
// a row with another amount would need an expected area of its own.
INSTANTIATE_TEST_SUITE_P(Table, FillGeometry,
                         ::testing::Values(FillCase{M::Horizontal, Image::Left, true, 0.3f, {-1, 0}},
                                           FillCase{M::Horizontal, Image::Right, true, 0.3f, {1, 0}},
                                           FillCase{M::Vertical, Image::Bottom, true, 0.6f, {0, -1}},
                                           FillCase{M::Vertical, Image::Top, true, 0.25f, {0, 1}},
                                           FillCase{M::Radial360, Image::Top360, true, 0.5f, {1, 0}},
                                           FillCase{M::Radial360, Image::Top360, false, 0.5f, {-1, 0}},
                                           FillCase{M::Radial360, Image::Bottom360, true, 0.5f, {-1, 0}},
                                           FillCase{M::Radial360, Image::Right360, true, 0.5f, {0, -1}},
                                           FillCase{M::Radial360, Image::Left360, false, 0.5f, {0, -1}},
                                           FillCase{M::Radial180, Image::Bottom180, true, 0.5f, {-1, 0}},
                                           FillCase{M::Radial180, Image::Bottom180, false, 0.5f, {1, 0}},
                                           FillCase{M::Radial180, Image::Top180, true, 0.5f, {1, 0}},
                                           FillCase{M::Radial180, Image::Left180, true, 1.f, {0, 0}},
                                           FillCase{M::Radial90, Image::BottomLeft, true, 1.f, {0, 0}},
                                           FillCase{M::Radial360, Image::Top360, true, 1.f, {0, 0}},
                                           FillCase{M::Radial360, Image::Top360, true, 0.f, {0, 0}}));

TEST(RadialGeometry, EighthsOfASquareAreEighthsOfItsArea) {
  // On a square every eighth of a turn from the top sweeps one eighth of the area.
  const Rect square{0.f, 0.f, 100.f, 100.f};
  RectFrame f;
  f.local = square;
  for (float amount : {0.125f, 0.25f, 0.375f, 0.625f, 0.875f}) {
    std::vector<UiVertex> out;
    // The sweep starts at the top, 0.5 * Pi, and a negative angle turns it clockwise. At 0.25 it
    // passes the top-right corner and covers a 50×50 square, 2500; cutting straight across without
    // a vertex at that corner would give only 1250.
    ui_geometry::AppendRadial(f, square, square.center(), 0.5f * Pi, -amount * 2.f * Pi, Vec4(1.f), out);
    EXPECT_NEAR(Measure(out).area, 10000.f * amount, 1e-1f) << amount;
  }
}

class SlicedGeometry : public testing_support::SceneTest {};

TEST_F(SlicedGeometry, CornersKeepTheBorderAndShrinkWhenTooSmall) {
  Sprite* panel = SpriteLibrary::Load("Sprites/RoundedRect");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->hasBorder());
  // The left border stands for both sides in the expectations below, which therefore need a sprite
  // whose left and right borders are equal.
  const float border = panel->border().x;
  auto& image = *engine().CreateGameObject("Panel")->AddComponent<Image>();
  image.sprite = panel;
  image.type = Image::Type::Sliced;
  for (float width : {400.f, border}) {  // wide, then narrower than both borders together
    RectFrame f;
    f.local = Rect{0.f, 0.f, width, 300.f};
    std::vector<UiVertex> out;
    ui_geometry::AppendImage(image, f, Vec2(0.5f), Vec4(1.f), out);
    // Wide: nine cells; as narrow as the borders: the middle column is gone.
    ASSERT_EQ(out.size(), (width > 2.f * border ? 9u : 6u) * 6u);
    EXPECT_NEAR(Measure(out).area, width * 300.f, 1e-2f);
    // The first cell is the bottom-left corner.
    const float cornerWidth = out[2].position.x - out[0].position.x;
    // When the borders do not fit, each corner gets half the width: at width = border that is
    // border / 2.
    EXPECT_NEAR(cornerWidth, std::min(border, width / 2.f), 1e-3f);
  }
}

TEST(GeneratedSprites, EveryNameMakesAShapeWithSoftEdges) {
  for (std::string_view name : sprite_shapes::Names()) {
    Sprite* s = SpriteLibrary::Load(std::string(SpriteLibrary::kPrefix) + std::string(name));
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->path(), "Sprites/" + std::string(name));
    // The three alpha ranges meet without overlapping, so each texel is counted exactly once.
    int solid = 0, clear = 0, partial = 0;
    for (int y = 0; y < s->height(); ++y)
      for (int x = 0; x < s->width(); ++x) {
        const float a = s->At(x, y).a;
        solid += a > 0.99f;
        clear += a < 0.01f;
        partial += a >= 0.01f && a <= 0.99f;
      }
    EXPECT_GT(solid, 100) << name;
    EXPECT_GT(partial, 20) << name;  // anti-aliased edges
    // RoundedRect is exempt because it may fill nearly all of its texture.
    if (name != "RoundedRect") {
      EXPECT_GT(clear, 100) << name;
    }
  }
  // Pointers are compared: loading by path and asking by name must return the same sprite, not two
  // equal ones.
  EXPECT_EQ(SpriteLibrary::Load("Sprites/Ring"), SpriteLibrary::Generated("Ring"));  // shared
  EXPECT_EQ(SpriteLibrary::Load("Sprites/Missing"), nullptr);
  // The ring is hollow; the circle is not.
  EXPECT_LT(SpriteLibrary::Generated("Ring")->At(64, 64).a, 0.01f);
  EXPECT_GT(SpriteLibrary::Generated("Circle")->At(64, 64).a, 0.99f);
}

}  // namespace
