/*
 * Renders images through the UI pass and compares the resulting pixels with what the layout
 * promises. Tests build a canvas and its elements in reference units, draw a frame and read it
 * back with a bottom-left origin. They cover placement, drawing order, transparency, ways of
 * hiding an image, partial fills, sliced sprites and a canvas placed in the world. Where pixels
 * cannot tell the difference, the pass's counters show whether something was batched or skipped.
 */
#include "UiDrawFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/SpriteLibrary.h"

namespace uidraw_test {
namespace {

bool IsRed(Color c) { return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f; }

struct ScreenCase {
  int width, height;
};
// Runs the same placement check on each screen size listed in the instantiation below.
class ImagePlacement : public UiDrawTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ImagePlacement, RedRectangleCoversExactlyItsScreenRect) {
  const ScreenCase s = GetParam();
  SetScreen(s.width, s.height);
  Canvas* canvas = MakeCanvas();
  Image* image = Element<Image>(canvas->transform(), Rect{200, 400, 480, 240}, Color::Red);
  const PixelImage shot = Draw();
  ASSERT_EQ(shot.width, s.width);

  // The canvas scales the reference 1080x1920 onto the screen; the hit-tested rectangle is drawn.
  const float scale = s.width / 1080.f;
  // On the 270 wide screen the scale is 0.25 and the rectangle becomes 50, 100, 120x60; on the 540
  // wide one it is 0.5 and gives 100, 200, 240x120.
  const Rect r = image->rectTransform()->ScreenRect();
  EXPECT_NEAR(r.x, 200 * scale, 0.01f);
  EXPECT_NEAR(r.y, 400 * scale, 0.01f);
  EXPECT_NEAR(r.width, 480 * scale, 0.01f);
  EXPECT_NEAR(r.height, 240 * scale, 0.01f);
  // Counts errors both ways, red outside the rectangle and missing red inside it. Zero is
  // achievable because the edges fall on whole pixels at both scales, leaving no partly covered
  // pixels.
  int wrong = 0;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const Vec2 centre(x + 0.5f, y + 0.5f);
      if (IsRed(At(shot, x, y)) != r.Contains(centre)) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(TwoScreens, ImagePlacement, ::testing::Values(ScreenCase{270, 480}, ScreenCase{540, 960}));

TEST_F(UiDrawTest, DrawsInHierarchyOrderAndCanvasSortingOrder) {
  // Front is created before Back although it must be drawn later, so creation order alone would
  // give the wrong picture.
  Canvas* front = MakeCanvas("Front", 1);
  Canvas* back = MakeCanvas("Back", 0);
  Element<Image>(back->transform(), Rect{0, 0, 1080, 1920}, Color::Blue);  // under everything of Front
  Image* parent = Element<Image>(front->transform(), Rect{0, 0, 540, 1920}, Color::Red, "Parent");
  Element<Image>(parent->transform(), Rect{100, 100, 200, 200}, Color::Green, "Child");        // over its parent
  Element<Image>(front->transform(), Rect{0, 1000, 1080, 100}, Color::White, "LaterSibling");  // over both
  const PixelImage shot = Draw();
  // The scale is 0.25. The parent covers x from 0 to 135, its child 25 to 75 in both directions,
  // and the later sibling is a strip from y 250 to 275 across the screen.
  const float k = 270.f / 1080.f;
  EXPECT_LT(ColorDistance(At(shot, int(50 * k), int(50 * k)), Color::Red), 0.02f);
  EXPECT_LT(ColorDistance(At(shot, int(200 * k), int(200 * k)), Color::Green), 0.02f);
  EXPECT_LT(ColorDistance(At(shot, int(200 * k), int(1050 * k)), Color::White), 0.02f);
  // Pixel (200, 125) lies to the right of the parent and below the strip, so the back canvas shows
  // through.
  EXPECT_LT(ColorDistance(At(shot, int(800 * k), int(500 * k)), Color::Blue), 0.02f);
  EXPECT_EQ(ui->stats().drawCalls, 1);  // all on the white texture: one batch
}

TEST_F(UiDrawTest, CanvasGroupAlphaHalvesTheBlend) {
  Canvas* canvas = MakeCanvas();
  Image* image = Element<Image>(canvas->transform(), Rect{0, 0, 1080, 1920}, Color::Red);
  canvas->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  const PixelImage shot = Draw();
  const Color expected = Color::Lerp(sky, Color::Red, 0.5f);
  // Allows 2.5 steps of an 8-bit channel for rounding in the blend and in the framebuffer.
  EXPECT_LT(ColorDistance(At(shot, 135, 240), expected), 2.5f / 255.f);
  image->color.a = 0.5f;  // group and colour alpha multiply
  EXPECT_LT(ColorDistance(At(Draw(), 135, 240), Color::Lerp(sky, Color::Red, 0.25f)), 2.5f / 255.f);
}

// The action is a plain function pointer, so the lambdas in the table must not capture; they
// receive the image and canvas they act on.
struct HideCase {
  const char* name;
  void (*hide)(Image* image, Canvas* canvas);
};
class HiddenImage : public UiDrawTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(HiddenImage, DrawsNothing) {
  Canvas* canvas = MakeCanvas();
  Image* image = Element<Image>(canvas->transform(), Rect{0, 0, 1080, 1920}, Color::Red);
  GetParam().hide(image, canvas);
  const PixelImage shot = Draw();
  // Ink adds up non-negative distances, so an exact zero means that no pixel differs from the sky.
  EXPECT_EQ(Ink(shot, Whole(shot)), 0.f);
  // Sharper than the pixel check: the image has to be left out altogether, where drawing it fully
  // transparent would look the same.
  EXPECT_EQ(ui->stats().graphics, 0);
}

// The final lambda uses the case name as the test's suffix, so names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Ways, HiddenImage,
    ::testing::Values(HideCase{"InactiveObject", [](Image* i, Canvas*) { i->gameObject()->SetActive(false); }},
                      HideCase{"InactiveCanvasObject", [](Image*, Canvas* c) { c->gameObject()->SetActive(false); }},
                      HideCase{"DisabledImage", [](Image* i, Canvas*) { i->SetEnabled(false); }},
                      HideCase{"DisabledCanvas", [](Image*, Canvas* c) { c->SetEnabled(false); }},
                      HideCase{"ZeroAlpha", [](Image* i, Canvas*) { i->color.a = 0.f; }},
                      HideCase{"EmptyFill",
                               [](Image* i, Canvas*) {
                                 i->type = Image::Type::Filled;
                                 i->fillAmount = 0.f;
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiDrawTest, RadialQuarterOfARingCoversAQuarterOfItsPixels) {
  SetScreen(540, 960);
  Canvas* canvas = MakeCanvas();
  Image* ring = Element<Image>(canvas->transform(), Rect{140, 560, 800, 800}, Color::Red);
  ring->sprite = SpriteLibrary::Load("Sprites/Ring");
  ASSERT_TRUE(ring->sprite);
  const Rect r = ring->rectTransform()->ScreenRect();
  // The whole ring is measured before the fill is switched on, so the ratios below do not depend
  // on the ring's thickness or its soft edges.
  const float full = Ink(Draw(), r);
  // Keeps the divisor well above zero; a ring that was not drawn would make the ratios
  // meaningless.
  ASSERT_GT(full, 1000.f);

  ring->type = Image::Type::Filled;
  ring->fillMethod = Image::FillMethod::Radial360;
  ring->fillOrigin = Image::Top360;
  ring->fillClockwise = true;
  ring->fillAmount = 0.25f;
  const PixelImage shot = Draw();
  // The tolerance is 5 percent of the quarter, so ratios from 0.2375 to 0.2625 pass.
  EXPECT_NEAR(Ink(shot, r) / full, 0.25f, 0.25f * 0.05f);
  // From the top, clockwise: the top-right quadrant.
  const Vec2 c = r.center();
  // With y pointing up, a rectangle starting at the centre is the top-right quadrant. It holds a
  // quarter by itself, and so does the whole picture, so hardly any ink can lie elsewhere.
  EXPECT_NEAR(Ink(shot, Rect{c.x, c.y, r.width / 2, r.height / 2}) / full, 0.25f, 0.25f * 0.05f);
}

TEST_F(UiDrawTest, SlicedPanelKeepsRoundCornersAndFillsItsMiddle) {
  Canvas* canvas = MakeCanvas();
  Image* panel = Element<Image>(canvas->transform(), Rect{40, 400, 1000, 400}, Color::Red);
  panel->sprite = SpriteLibrary::Load("RoundedRect");
  panel->type = Image::Type::Sliced;
  const PixelImage shot = Draw();
  const Rect r = panel->rectTransform()->ScreenRect();
  EXPECT_TRUE(IsRed(At(shot, int(r.center().x), int(r.center().y))));
  // One pixel above the bottom edge, halfway along it, where the corner rounding no longer
  // reaches.
  EXPECT_TRUE(IsRed(At(shot, int(r.x + r.width / 2), int(r.y + 1))));  // edge middle: solid
  EXPECT_LT(ColorDistance(At(shot, int(r.x), int(r.y)), sky), 0.02f);  // corner: rounded away
}

}  // namespace
}  // namespace uidraw_test

namespace uidraw_test {
namespace {

TEST_F(UiDrawTest, WorldSpaceCanvasIsSeenThroughTheCamera) {
  GameObject* camera = engine().CreateGameObject("Camera");
  // The fixture has no camera of its own, so this test supplies one, turned towards the point
  // where the canvas is placed.
  camera->tag = "MainCamera";
  camera->transform()->LookAt(Vec3(0.f, 0.f, 5.f));
  Canvas* canvas = MakeCanvas("Bubble");
  canvas->renderMode = Canvas::RenderMode::WorldSpace;
  auto* rt = canvas->rectTransform();
  // In world space the size is in world units, so the canvas is a 2x2 square centred on the view.
  rt->SetSizeDelta(Vec2(2.f, 2.f));
  rt->SetPosition(Vec3(0.f, 0.f, 5.f));
  // The left half, red: it must show on the left of the picture (the canvas faces away from the camera).
  GameObject* half = UI::CreateObject("Left", rt);
  auto* halfRect = UI::AddRect(half);
  // The anchors span the left half of the parent and the zero size delta adds nothing to it, which
  // gives a rectangle 1 wide and 2 high.
  halfRect->SetAnchors(Vec2(0.f), Vec2(0.5f, 1.f));
  halfRect->SetSizeDelta(Vec2(0.f));
  half->AddComponent<Image>()->color = Color::Red;
  const PixelImage shot = Draw();
  const int cx = shot.width / 2, cy = shot.height / 2;
  // Samples ten pixels to either side of the centre. A mirrored canvas would swap the two results,
  // so both checks are needed to fix the direction.
  EXPECT_TRUE(IsRed(At(shot, cx - 10, cy)));
  EXPECT_LT(ColorDistance(At(shot, cx + 10, cy), sky), 0.02f);
  // The corner stays sky, which shows that the canvas keeps its world size instead of covering the
  // screen.
  EXPECT_LT(ColorDistance(At(shot, 2, 2), sky), 0.02f);
}

}  // namespace
}  // namespace uidraw_test
