/*
 * Draws small scenes into an offscreen framebuffer and judges them by pixel colours and by the
 * renderer's counters. The fixture's helpers create a camera, a light and shapes; Draw returns the
 * image, and At projects a world point through the current view to find the pixel to examine. Most
 * checks compare two spots or two frames, which keeps them independent of exact shading. The
 * render settings are static and the window is shared by the suite, so whatever a test changes
 * there has to be put back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderReport.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Transform.h"
#include "platform/window/Window.h"
#include "support/OffscreenGlTest.h"

using namespace platform;

namespace {

// Uses the Rec. 709 weights, which add up to 1: white gives 1, pure green about 0.72 and pure blue
// about 0.07.
float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
// The sum of the three channel differences, from 0 for equal colours to 3 for black against white;
// alpha is ignored.
float ColorDistance(Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// Draws real frames on Mesa through SDL's offscreen driver; one window (and GL context) serves
// the whole suite, each test gets a fresh engine and renderer.
class RenderTest : public testing_support::OffscreenGlTest<400, 400> {
 protected:
  // Resetting on both sides keeps fog and colour changes from leaking in or out, and the
  // destructor also runs when a test is skipped or fails.
  RenderTest() { RenderSettings::ResetStatics(); }
  ~RenderTest() override { RenderSettings::ResetStatics(); }

  void SetUp() override {
    if (!s_window) GTEST_SKIP() << "no GL 3.3 context: " << s_error;
    renderer = &engine().Service<Renderer>();
    // A fatal failure here keeps the test body from running with an unusable renderer.
    ASSERT_TRUE(renderer->ready());
    renderer->SetFramebufferSize(400, 400);
  }

  GameObject* Camera(Vec3 position, Vec3 lookAt) {
    GameObject* go = engine().CreateGameObject("Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition(position);
    // LookAt must follow SetPosition, because the direction depends on where the camera stands.
    go->transform()->LookAt(lookAt);
    return go;
  }
  // The light shines along the object's forward axis: {90, 0, 0} points straight down and {0, 90,
  // 0} along +X.
  Light* Sun(Vec3 eulerDegrees) {
    GameObject* go = engine().CreateGameObject("Sun");
    go->transform()->SetEulerAngles(eulerDegrees);
    return go->AddComponent<Light>();
  }
  MeshRenderer* Shape(PrimitiveMesh mesh, Vec3 position, Vec3 scale, Color color) {
    GameObject* go = engine().CreateGameObject("Shape");
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale(scale);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->color = color;
    return r;
  }
  // Where a world point lands in the image (column, row from the top).
  std::pair<int, int> Pixel(Vec3 world) const {
    // Dereferences the current view, so the renderer must have one when this is called.
    const RenderView v = *renderer->CurrentView();
    // Multiplies from right to left: world to view space, then to clip space.
    const Vec4 clip = v.projection * v.view * Vec4(world, 1.f);
    // Maps -1..1 to 0..width, so a point in the middle of a 400-pixel image lands on column 200.
    // The row is flipped because clip space points up while image rows run down. Nothing is
    // clamped: the point must lie in front of the camera and inside the picture.
    const float x = (clip.x / clip.w * 0.5f + 0.5f) * renderer->width();
    const float y = (1.f - (clip.y / clip.w * 0.5f + 0.5f)) * renderer->height();
    return {static_cast<int>(x), static_cast<int>(y)};
  }
  Color At(const PixelImage& image, Vec3 world) const {
    auto [x, y] = Pixel(world);
    return image.At(x, y);
  }
};

TEST_F(RenderTest, SmallSceneIsNotBlankAndShowsSkyOnTopGroundBelow) {
  Camera({0.f, 5.f, -9.f}, {0.f, 0.5f, 0.f});
  Sun({50.f, 30.f, 0.f});
  const Color grass = *Color::FromHex("#8CD66A");
  Shape(PrimitiveMesh::Plane, {0.f, 0.f, 0.f}, {3.f, 1.f, 3.f}, grass);
  Shape(PrimitiveMesh::Box, {-1.5f, 0.5f, 0.f}, Vec3One, *Color::FromHex("#FF7A59"));
  Shape(PrimitiveMesh::Sphere, {0.f, 0.5f, 0.f}, Vec3One, *Color::FromHex("#5AA9FF"));
  Shape(PrimitiveMesh::Cylinder, {1.5f, 0.5f, 0.f}, {1.f, 0.5f, 1.f}, *Color::FromHex("#FFD84D"));

  const PixelImage image = Draw();
  ASSERT_EQ(image.width, 400);
  ASSERT_EQ(image.height, 400);
  std::set<int> colours;
  for (int y = 0; y < image.height; y += 4)
    for (int x = 0; x < image.width; x += 4) {
      const Color c = image.At(x, y);
      // Reduces each channel to 16 levels and packs them into one int, so tiny shading differences
      // do not count as separate colours. Pure red becomes 15 << 8, or 3840.
      colours.insert(int(c.r * 15) << 8 | int(c.g * 15) << 4 | int(c.b * 15));
    }
  EXPECT_GE(colours.size(), 8u);
  // Rows run from the top: sky in the top corners, lit grass at the bottom.
  EXPECT_LT(ColorDistance(image.At(0, 0), RenderSettings::skyColor), 0.02f);
  EXPECT_LT(ColorDistance(image.At(399, 0), RenderSettings::skyColor), 0.02f);
  const Color bottom = image.At(200, 398);
  EXPECT_GT(bottom.g, bottom.r);
  EXPECT_GT(bottom.g, bottom.b);
  // The plane, box, sphere and cylinder each count as one instance.
  EXPECT_EQ(renderer->stats().instancesDrawn, 4);

  const auto file = std::filesystem::path(::testing::TempDir()) / "render_small_scene.png";
  ASSERT_TRUE(WritePng(file, image));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

TEST_F(RenderTest, LitBoxIsBrighterOnItsSunSide) {
  Camera({0.f, 0.f, -5.f}, Vec3Zero);
  // Without fog, differences in brightness come from the lighting alone.
  RenderSettings::fog = false;
  Sun({0.f, 90.f, 0.f});  // rays along +X: the sun is on the left
  MeshRenderer* box = Shape(PrimitiveMesh::Box, Vec3Zero, Vec3(1.5f), Color::White);
  // Turned by 45 degrees, the box shows the camera two faces, one towards the sun and one away
  // from it.
  box->transform()->SetEulerAngles({0.f, 45.f, 0.f});

  const PixelImage image = Draw();
  // Both points lie inside the box at z = 0; they serve to pick a pixel on the left and on the
  // right visible face.
  const float left = Luminance(At(image, {-0.4f, 0.f, 0.f}));
  const float right = Luminance(At(image, {0.4f, 0.f, 0.f}));
  EXPECT_GT(left, right + 0.15f) << left << " vs " << right;
  EXPECT_GT(right, 0.3f) << "ambient keeps the far side away from black";
}

TEST_F(RenderTest, ObjectInShadowIsDarkerThanOnOpenGround) {
  Camera({0.f, 2.f, -10.f}, {0.f, 0.5f, 0.f});
  RenderSettings::fog = false;
  Sun({90.f, 0.f, 0.f});  // straight down
  const Color grey{0.6f, 0.6f, 0.6f, 1.f};
  Shape(PrimitiveMesh::Plane, Vec3Zero, Vec3(3.f), grey);
  Shape(PrimitiveMesh::Box, {-2.f, 3.f, 0.f}, {3.f, 0.2f, 3.f}, grey);  // a roof over x in [-3.5, -0.5]
  Shape(PrimitiveMesh::Sphere, {-2.f, 0.5f, 0.f}, Vec3One, Color::Red);
  Shape(PrimitiveMesh::Sphere, {2.f, 0.5f, 0.f}, Vec3One, Color::Red);

  const PixelImage image = Draw();
  // The same upward-facing spot on two identical spheres; only the one under the roof is shaded.
  const float shaded = Luminance(At(image, {-2.f, 0.85f, -0.3f}));
  // The offset from the sphere's centre is (0, 0.35, -0.3), about 0.46 long against a radius of
  // 0.5, so the pixel falls on the upper side facing the camera.
  const float open = Luminance(At(image, {2.f, 0.85f, -0.3f}));
  EXPECT_LT(shaded, open * 0.85f) << shaded << " vs " << open;
  // z = -1 is still under the roof, which spans -1.5 to 1.5, yet clear of the spheres, which end
  // at -0.5. With light straight from above, the spheres' own shadows do not reach either spot.
  const float shadedGround = Luminance(At(image, {-2.f, 0.f, -1.f}));
  const float openGround = Luminance(At(image, {2.f, 0.f, -1.f}));
  EXPECT_LT(shadedGround, openGround * 0.75f) << shadedGround << " vs " << openGround;
  EXPECT_GT(shadedGround, 0.2f) << "ambient light still reaches the shade";
}

// A road's line lies 2 mm above the road: far less than one step of the 16-bit depth at these
// distances. Planes are drawn lowest first and the later one wins a tie, so the line shows along its
// whole length near and far, whichever of the two was made first.
TEST_F(RenderTest, ALineMillimetresAboveItsRoadShowsNearAndFar) {
  RenderSettings::fog = false;
  Sun({50.f, 30.f, 0.f});
  const Color road{0.84f, 0.86f, 0.89f, 1.f}, line{0.9f, 0.1f, 0.1f, 1.f};
  // Left pair: the line made first; right pair: the road first. Planes are 10 x 10 m unscaled.
  Shape(PrimitiveMesh::Plane, {-12.f, 0.014f, 0.f}, {2.f, 1.f, 0.1f}, line);
  // The road is 20 m long and 4.4 m wide, the line equally long but 1 m wide, so along z = 0 the
  // two overlap completely.
  Shape(PrimitiveMesh::Plane, {-12.f, 0.012f, 0.f}, {2.f, 1.f, 0.44f}, road);
  Shape(PrimitiveMesh::Plane, {12.f, 0.012f, 0.f}, {2.f, 1.f, 0.44f}, road);
  Shape(PrimitiveMesh::Plane, {12.f, 0.014f, 0.f}, {2.f, 1.f, 0.1f}, line);
  GameObject* camera = Camera({0.f, 8.f, -12.f}, Vec3Zero);
  for (const float distance : {15.f, 40.f, 70.f}) {
    // Scaling one normalized direction keeps the viewing angle the same at all three distances.
    const Vec3 offset = Normalized(Vec3(0.f, 0.6f, -1.f)) * distance;
    camera->transform()->SetPosition(offset);
    camera->transform()->LookAt(Vec3Zero);
    // Each frame has to pass on its own, so a line that flickers between frames fails.
    for (int frame = 0; frame < 3; ++frame) {
      const PixelImage image = Draw();
      int roadShown = 0;
      for (float x = -18.f; x <= 18.f; x += 0.5f) {
        // The pairs cover x from -22 to -2 and from 2 to 22; skipping the middle avoids the gap
        // between them, where there is no line.
        if (std::abs(x) < 6.f) continue;
        const Color seen = At(image, {x, 0.014f, 0.f});
        // Adds 1 when the pixel is closer to the road's colour than to the line's.
        roadShown += ColorDistance(seen, line) > ColorDistance(seen, road);
      }
      EXPECT_EQ(roadShown, 0) << "at " << distance << " m, frame " << frame;
    }
  }
}

TEST_F(RenderTest, FogPullsFarObjectsTowardTheFogColour) {
  Camera({0.f, 1.f, 0.f}, {0.f, 1.f, 10.f});
  Sun({50.f, 30.f, 0.f});
  RenderSettings::fogColor = Color{0.8f, 0.9f, 1.f, 1.f};
  // The near box stands about 5 m away, before the fog starts; the far one, at nearly 48 m, lies
  // well inside the 10 to 60 m range.
  RenderSettings::fogStartDistance = 10.f;
  RenderSettings::fogEndDistance = 60.f;
  Shape(PrimitiveMesh::Box, {-1.f, 1.f, 5.f}, Vec3One, Color::Red);
  Shape(PrimitiveMesh::Box, {8.f, 1.f, 50.f}, Vec3(6.f), Color::Red);

  // The same scene is drawn twice, so the fog switch is the sole difference between the images.
  RenderSettings::fog = false;
  const PixelImage clear = Draw();
  RenderSettings::fog = true;
  const PixelImage foggy = Draw();
  // These are the centres of the faces towards the camera: 5 - 0.5 = 4.5 for the unit box and 50 -
  // 3 = 47 for the box of size 6.
  const Vec3 nearFace{-1.f, 1.f, 4.5f}, farFace{8.f, 1.f, 47.f};
  const Color fog = RenderSettings::fogColor;
  // The fog must bring the far face closer to its colour by more than 0.5, not merely by a trace.
  EXPECT_LT(ColorDistance(At(foggy, farFace), fog) + 0.5f, ColorDistance(At(clear, farFace), fog));
  EXPECT_LT(ColorDistance(At(foggy, nearFace), At(clear, nearFace)), 0.02f) << "no fog before the start distance";
}

// Width and height in pixels of the non-sky area around the centre row and column.
std::pair<int, int> ExtentAroundCentre(const PixelImage& image) {
  const auto isSky = [&](int x, int y) { return ColorDistance(image.At(x, y), RenderSettings::skyColor) < 0.05f; };
  int w = 0, h = 0;
  // Counts all non-sky pixels on the centre lines, adjacent or not, so the result is an object's
  // size just when nothing else crosses them.
  for (int x = 0; x < image.width; ++x) w += !isSky(x, image.height / 2);
  for (int y = 0; y < image.height; ++y) h += !isSky(image.width / 2, y);
  return {w, h};
}

TEST_F(RenderTest, ResizeKeepsTheAspect) {
  Camera({0.f, 0.f, -6.f}, Vec3Zero);
  Sun({50.f, 30.f, 0.f});
  Shape(PrimitiveMesh::Sphere, Vec3Zero, Vec3(2.f), Color::White);

  auto [w0, h0] = ExtentAroundCentre(Draw());
  // The tolerance of three pixels allows for the sphere's edge falling on pixel boundaries.
  EXPECT_NEAR(w0, h0, 3);

  s_window->SetSize(600, 300);
  std::vector<WindowEvent> events;
  s_window->PollEvents(events);
  // These stay in force if no resize event arrives; with several events, the last one counts.
  int width = 600, height = 300;
  for (const WindowEvent& e : events)
    if (e.kind == WindowEvent::Kind::Resize) {
      width = static_cast<int>(e.x);
      height = static_cast<int>(e.y);
    }
  EXPECT_EQ(width, 600);
  EXPECT_EQ(height, 300);
  // The renderer is told the new size explicitly, as SetUp does for the first one.
  renderer->SetFramebufferSize(width, height);
  const PixelImage wide = Draw();
  ASSERT_EQ(wide.width, 600);
  ASSERT_EQ(wide.height, 300);
  auto [w1, h1] = ExtentAroundCentre(wide);
  EXPECT_NEAR(w1, h1, 3) << "a sphere stays round";
  // With the vertical field of view fixed, sizes follow the image height: 300 / 400 = 0.75. The
  // width shrinks by the same factor although the image has become wider.
  EXPECT_NEAR(h1, h0 * 0.75f, 4) << "vertical field of view is kept";
  // The window is shared by the suite, so later tests need its original size back.
  s_window->SetSize(400, 400);
}

TEST_F(RenderTest, RuntimeColourAndDisableAreSeenNextFrame) {
  Camera({0.f, 0.f, -5.f}, Vec3Zero);
  RenderSettings::fog = false;
  MeshRenderer* box = Shape(PrimitiveMesh::Box, Vec3Zero, Vec3One, Color::Red);
  PixelImage image = Draw();
  // There is no sun in this scene, so the test compares channels with each other instead of
  // expecting a full red or green.
  EXPECT_GT(image.At(200, 200).r, image.At(200, 200).g + 0.2f);
  box->SetColor(Color::Green);
  image = Draw();
  EXPECT_GT(image.At(200, 200).g, image.At(200, 200).r + 0.2f);
  box->SetEnabled(false);
  image = Draw();
  EXPECT_LT(ColorDistance(image.At(200, 200), RenderSettings::skyColor), 0.02f);
  // The box was the one shape in the scene; once disabled, it must cost no call in any pass.
  EXPECT_EQ(renderer->stats().drawCalls, 0);
}

TEST_F(RenderTest, ThousandsOfShapesTakeOneDrawCallPerMeshAndPass) {
  Camera({0.f, 30.f, -40.f}, Vec3Zero);
  Sun({50.f, 30.f, 0.f});
  // Boxes and spheres alternate, so batching by creation order would need a call for nearly each
  // shape. Integer division lays them out as 25 rows of 40, with x from -20 to 19 and z from -12
  // to 12.
  for (int i = 0; i < 1000; ++i)
    Shape(i % 2 ? PrimitiveMesh::Box : PrimitiveMesh::Sphere, {float(i % 40 - 20), 0.5f, float(i / 40 - 12)},
          Vec3(0.8f), Color::White);
  Draw();
  EXPECT_EQ(renderer->stats().drawCalls, 4);  // two meshes, shadow and lit pass
  // Each shape counts once here, although it may also be drawn in the shadow pass.
  EXPECT_EQ(renderer->stats().instancesDrawn, 1000);
}

TEST_F(RenderTest, FrameCountsTrianglesAndShaderSwitchesAndKeepsItsInstanceBuffers) {
  Camera({0.f, 30.f, -40.f}, Vec3Zero);
  Sun({50.f, 30.f, 0.f});
  for (int i = 0; i < 200; ++i)
    Shape(PrimitiveMesh::Box, {float(i % 20 - 10), 0.5f, float(i / 20 - 5)}, Vec3(0.8f), Color::White);
  RenderReport report;
  Draw();
  // The report reads the last frame's counters, so this call has to come after each Draw and
  // before the next.
  report.Add(CountLastFrame(engine()));
  const RenderStats& stats = renderer->stats();
  EXPECT_EQ(stats.shaderSwitches, 2);  // shadow and lit pass
  // A box has 12 triangles, drawn once for each visible instance and once more for each shadow
  // caster.
  EXPECT_EQ(stats.triangles, 12LL * (stats.instancesDrawn + stats.shadowCasters));
  EXPECT_EQ(stats.bufferAllocations, 1);  // the boxes' instance buffer, made at the first frame
  // One mesh in two passes gives two calls, whatever the number of boxes.
  EXPECT_EQ(report.last().drawCalls, 2);

  // The same scene again: the buffer is reused. Twice the boxes: it grows once, then is kept.
  const int expected[] = {0, 1, 0};
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    // The extra boxes are added before the second pass of the loop draws, so that frame has to
    // make room for 400 instances.
    if (frame == 1)
      for (int i = 0; i < 200; ++i)
        Shape(PrimitiveMesh::Box, {float(i % 20 - 10), 1.5f, float(i / 20 - 5)}, Vec3(0.8f), Color::White);
    Draw();
    report.Add(CountLastFrame(engine()));
    EXPECT_EQ(renderer->stats().bufferAllocations, expected[frame]);
  }
  EXPECT_EQ(renderer->stats().instancesDrawn, 400);
  EXPECT_EQ(report.frames(), 4);
  // One allocation in the first frame and one when the number of boxes doubled.
  EXPECT_EQ(report.bufferAllocations(), 2);
  // The report counts frames from 1: the draw before the loop is frame 1, so loop index 1, where
  // the buffer grows, is frame 3.
  EXPECT_EQ(report.lastAllocatingFrame(), 3);
}

}  // namespace

namespace {

// A little street seen from the game's camera: nothing on screen may be near black.
TEST_F(RenderTest, PortraitTownViewHasNoBlackPixels) {
  // Replaces the square size from SetUp with a portrait one for this test.
  renderer->SetFramebufferSize(540, 960);
  const Quat pitch = QuatFromEuler({55.f, 0.f, 0.f});
  GameObject* cam = engine().CreateGameObject("Camera");
  cam->tag = "MainCamera";
  // Steps back 14 m from the target (0, 0, 2) against the viewing direction, so the target stays
  // in the middle of the picture. At a pitch of 55 degrees the camera ends up at about (0, 11.5,
  // -6).
  cam->transform()->SetPositionAndRotation(Vec3(0.f, 0.f, 2.f) - (pitch * Vec3Forward) * 14.f, pitch);
  Sun({50.f, 30.f, 0.f});

  Shape(PrimitiveMesh::Plane, {0.f, 0.f, 10.f}, Vec3(6.f), *Color::FromHex("#9BDB7A"));
  Shape(PrimitiveMesh::Box, {0.f, 0.01f, 10.f}, {4.f, 0.02f, 60.f}, *Color::FromHex("#D5D9DE"));
  // The marks reach from 0.02 to 0.04 in height, so they start exactly at the top of the road box.
  for (int i = 0; i < 6; ++i)
    Shape(PrimitiveMesh::Box, {0.f, 0.03f, -4.f + i * 5.f}, {0.25f, 0.02f, 1.6f}, Color::White);
  const char* roofs[] = {"#F07C6B", "#6BA8F0", "#F5C25B"};
  for (int i = 0; i < 3; ++i) {
    // The houses alternate between the two sides, standing at z = 2, 11 and 20.
    const float z = 2.f + i * 9.f, x = i % 2 ? 6.f : -6.f;
    Shape(PrimitiveMesh::Box, {x, 1.5f, z}, {4.f, 3.f, 4.f}, *Color::FromHex("#FBF7EF"));
    MeshRenderer* roof = Shape(PrimitiveMesh::Cone, {x, 3.8f, z}, {5.5f, 1.6f, 5.5f}, *Color::FromHex(roofs[i]));
    roof->castShadows = true;
  }
  for (int i = 0; i < 4; ++i) {
    const float x = i % 2 ? -3.2f : 3.2f, z = -2.f + i * 6.f;
    Shape(PrimitiveMesh::Cylinder, {x, 0.6f, z}, {0.25f, 0.6f, 0.25f}, *Color::FromHex("#9A6B4A"));
    Shape(PrimitiveMesh::Cone, {x, 1.8f, z}, {1.4f, 1.6f, 1.4f}, *Color::FromHex("#4FB35E"));
    Shape(PrimitiveMesh::Cone, {x, 2.6f, z}, {1.0f, 1.2f, 1.0f}, *Color::FromHex("#5CC46B"));
  }
  Shape(PrimitiveMesh::Capsule, {0.f, 0.9f, 2.f}, {0.7f, 0.6f, 0.7f}, *Color::FromHex("#FF8A3D"));
  Shape(PrimitiveMesh::Sphere, {0.f, 2.0f, 2.f}, Vec3(0.55f), *Color::FromHex("#FFD9B8"));
  const char* items[] = {"#E85D75", "#5DA9E8", "#8B5DE8"};
  // Builds a stack three wide and three high; i % 3 picks the column and i / 3 the layer, and the
  // middle column is made of cylinders.
  for (int i = 0; i < 9; ++i)
    Shape(i % 3 == 1 ? PrimitiveMesh::Cylinder : PrimitiveMesh::Box,
          {-1.8f + (i % 3) * 0.7f, 0.3f + (i / 3) * 0.55f, 6.f}, i % 3 == 1 ? Vec3(0.5f, 0.25f, 0.5f) : Vec3(0.5f),
          *Color::FromHex(items[i % 3]));
  Shape(PrimitiveMesh::Box, {-1.1f, 0.05f, 6.f}, {2.2f, 0.1f, 0.8f}, *Color::FromHex("#C8995E"));

  const PixelImage image = Draw();
  float darkest = 1.f;
  for (int y = 0; y < image.height; y += 2)
    for (int x = 0; x < image.width; x += 2) darkest = std::min(darkest, Luminance(image.At(x, y)));
  EXPECT_GT(darkest, 0.18f);
}

}  // namespace
