/*
 * Compares the eases and the closed curve with values worked out by hand. The eases are applied
 * between 0 and 10, at values inside and outside 0 to 1. The curve is tested in its two steps,
 * Expand and SmoothCurve, and then whole, through SetPath, SetShape, Prepare and Positions on a
 * square of scene objects. Both steps reverse the order of the points, so the finished loop runs
 * the way of the path again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/Engine.h"
#include "support/SceneFixture.h"
#include "tweening/PathProvider.h"
#include "tweening/TweenEase.h"

namespace {

using platform::Vec3;

TEST(EasesTest, EndsMiddlesAndClamping) {
  tweening::LinearEase linear;
  tweening::ParabolaEase parabola;
  parabola.SetArcHeight(2.f);
  parabola.Prepare(0.5f);
  tweening::QuadraticBezierEase bezier;
  bezier.SetBending(Vec3(4, 0, 0));
  struct Case {
    const tweening::TweenEase* ease;
    const char* name;
    float value;
    float expected;
  } cases[] = {
      {&linear, "linear", 0.f, 0.f},      {&linear, "linear", 1.f, 10.f},     {&linear, "linear", 0.25f, 2.5f},
      {&linear, "linear", 2.f, 10.f},     {&linear, "linear", -1.f, 0.f},     {&parabola, "parabola", 0.f, 0.f},
      {&parabola, "parabola", 1.f, 10.f}, {&parabola, "parabola", 0.5f, 6.f}, {&bezier, "bezier", 0.f, 0.f},
      {&bezier, "bezier", 1.f, 10.f},     {&bezier, "bezier", 0.5f, 9.5f},    {&bezier, "bezier", 3.f, 10.f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(c.ease->Apply(0.f, 10.f, c.value), c.expected, 1e-5f) << c.name << " " << c.value;
  // The linear part stops at 10, but an arc of 4v(1 - v), which gives 5 + 1 = 6 at v = 0.5, is 4 *
  // 1.5 * -0.5 = -3 here.
  EXPECT_NEAR(parabola.Apply(0.f, 10.f, 1.5f), 10.f - 3.f, 1e-5f) << "the arc term takes the value unclamped";
  EXPECT_FLOAT_EQ(tweening::BezierUtils::GetPointCubic(0.f, 1, 2, 3, 4), 1.f);
  EXPECT_FLOAT_EQ(tweening::BezierUtils::GetPointCubic(1.f, 1, 2, 3, 4), 4.f);
  // The weights at the middle are 1, 3, 3 and 1 eighths: (3 * 8 + 8) / 8 = 4.
  EXPECT_FLOAT_EQ(tweening::BezierUtils::GetPointCubic(0.5f, 0, 0, 8, 8), 4.f);
}

TEST(ClosedCurveTest, ExpansionCutsEachSideOfTheLoopAndComesOutLastFirst) {
  const std::vector<Vec3> line{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  // Walked forwards with each corner taken once, the loop has x = 0, 0.5, 1, 1.5, 2, 1.5, 1, 0.5;
  // the expected list is that walk backwards, so it ends on the first point.
  const auto expanded = tweening::CurvePathProvider::Expand(line, 0.5f);
  // 2 + 2 + 4 points: the closing side is 2 long.
  const std::vector<Vec3> expected{{0.5f, 0, 0}, {1, 0, 0}, {1.5f, 0, 0}, {2, 0, 0},
                                   {1.5f, 0, 0}, {1, 0, 0}, {0.5f, 0, 0}, {0, 0, 0}};
  EXPECT_EQ(expanded, expected);
  EXPECT_TRUE(tweening::CurvePathProvider::Expand({{0, 0, 0}, {0.3f, 0, 0}}, 0.5f).empty())
      << "sides shorter than a segment add nothing";
}

TEST(ClosedCurveTest, SmoothingRunsTheBezierOfThePointsTheWayOfThePath) {
  EXPECT_TRUE(tweening::CurvePathProvider::SmoothCurve({}, 1.f).empty());
  const std::vector<Vec3> controls{{0, 0, 0}, {1, 0, 2}, {2, 0, 0}};
  const auto once = tweening::CurvePathProvider::SmoothCurve(controls, 0.1f);  // s below 1 counts as 1
  ASSERT_EQ(once.size(), 3u);
  EXPECT_EQ(once.front(), controls.back()) << "reversed once: the last control first";
  EXPECT_EQ(once.back(), controls.front());
  EXPECT_NEAR(once[1].z, 1.f, 1e-6f) << "the quadratic Bézier's middle";
  // The factor becomes a whole 2 before it multiplies the 3 points; 3 * 2.4 = 7.2 would not give
  // 6.
  EXPECT_EQ(tweening::CurvePathProvider::SmoothCurve(controls, 2.4f).size(), 6u);
  EXPECT_EQ(tweening::CurvePathProvider::SmoothCurve({{3, 0, 3}}, 1.f), (std::vector<Vec3>{{3, 0, 3}}));
}

class CurvePathTest : public testing_support::SceneTest {};

TEST_F(CurvePathTest, ASquareBecomesASmoothLoopInsideItRunningTheSameWay) {
  std::vector<platform::Ref<platform::Transform>> points;
  const std::vector<Vec3> corners{{0, 0, 0}, {0, 0, 4}, {4, 0, 4}, {4, 0, 0}};
  for (const Vec3& c : corners) {
    platform::GameObject* p = engine().CreateGameObject("P");
    p->transform()->SetPosition(c + Vec3(10, 1, 0));
    points.emplace_back(p->transform());
  }
  auto* curve = engine().CreateGameObject("Curve")->AddComponent<tweening::CurvePathProvider>();
  curve->SetPath(points);
  // A side of 4 in steps of 0.5 gives 8 pieces, so the four sides give the 32 points below.
  curve->SetShape(1.f, 0.5f);
  curve->Prepare();
  const auto& loop = curve->Positions();
  ASSERT_EQ(loop.size(), 32u) << "8 pieces per side";
  float area = 0.f;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const Vec3 a = loop[i], b = loop[(i + 1) % loop.size()];
    EXPECT_GE(a.x, 10.f);
    EXPECT_LE(a.x, 14.f);
    EXPECT_GE(a.z, 0.f);
    EXPECT_LE(a.z, 4.f);
    EXPECT_FLOAT_EQ(a.y, 1.f);
    EXPECT_LT(platform::Distance(a, b), 1.f) << "no jump at " << i << ", the loop closes too";
    // The cross products of neighbouring points add up to twice the signed area, whose sign tells
    // the turning direction. Taking 10 off x undoes the shift of the points; z was not shifted.
    // The corners alone give -32.
    area += (a.x - 10.f) * b.z - (b.x - 10.f) * a.z;
  }
  float pathArea = 0.f;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vec3 a = corners[i], b = corners[(i + 1) % corners.size()];
    pathArea += a.x * b.z - b.x * a.z;
  }
  EXPECT_GT(area * pathArea, 0.f) << "the loop turns the way the path does";
}

}  // namespace
