/*
 * Tests the layout that turns anchors, pivot, anchored position and size delta into rectangles
 * under a canvas of 1080×1920 reference units. The tests put elements under the fixture's root,
 * change them or the screen, and compare ScreenRect(), in screen pixels, with rect(), in reference
 * units around the pivot. At the starting screen size the scale is 1, so the two units agree until
 * a test resizes the screen. A new screen size needs a layout pass, run directly through Screen()
 * or as part of a frame.
 */
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "platform/data/Json.h"
#include "platform/input/EventSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/ui/Canvas.h"
#include "support/SceneFixture.h"

using namespace platform;

namespace {

// gtest constructs the fixture anew for each test, so canvas and root are not carried from one
// test to the next.
class RectTransformTest : public testing_support::SceneTest {
 protected:
  RectTransformTest() {
    GameObject* go = UI::CreateObject("Canvas");
    canvas = go->AddComponent<Canvas>();
    root = UI::AddRect(go);
  }
  // Anchors are fractions of the parent's rectangle and the pivot a fraction of the element's own;
  // anchored position and size delta are in reference units.
  RectTransform* Element(const std::string& name, Transform* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                         Vec2 anchored, Vec2 sizeDelta) {
    RectTransform* rt = UI::AddRect(UI::CreateObject(name, parent));
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(sizeDelta);
    rt->SetAnchoredPosition(anchored);
    return rt;
  }
  // Lays the canvases out at once, without running a frame, so a test can read the new scale and
  // rectangles right after the call.
  void Screen(Vec2 size) {
    InputSystem::Of(engine()).SetScreenSize(size);
    EventSystem::Of(engine()).LayoutCanvases();
  }
  static void ExpectRect(const Rect& r, Rect expected) {
    EXPECT_NEAR(r.x, expected.x, 1e-3f);
    EXPECT_NEAR(r.y, expected.y, 1e-3f);
    EXPECT_NEAR(r.width, expected.width, 1e-3f);
    EXPECT_NEAR(r.height, expected.height, 1e-3f);
  }

  Canvas* canvas = nullptr;
  RectTransform* root = nullptr;
};

TEST_F(RectTransformTest, CanvasCoversTheScreen) {
  ExpectRect(root->ScreenRect(), Rect{0, 0, 1080, 1920});
  // rect() is measured from the pivot, here the centre, so its corner is minus half the size:
  // -1080/2 and -1920/2.
  ExpectRect(root->rect(), Rect{-540, -960, 1080, 1920});
  Screen(Vec2(540, 960));
  // Width and height give the same ratio here, 540/1080 = 960/1920 = 0.5, so the match setting has
  // no influence.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  ExpectRect(root->ScreenRect(), Rect{0, 0, 540, 960});
  ExpectRect(root->rect(), Rect{-540, -960, 1080, 1920});  // still 1080×1920 reference units
}

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
  // Bottom-left anchored, pivot at its own bottom-left.
  RectTransform* a = Element("a", root, Vec2(0), Vec2(0), Vec2(0), Vec2(100, 200), Vec2(300, 400));
  ExpectRect(a->ScreenRect(), Rect{100, 200, 300, 400});
  ExpectRect(a->rect(), Rect{0, 0, 300, 400});
  // Top-right anchored, centred pivot, placed 50 in from both edges.
  RectTransform* b = Element("b", root, Vec2(1), Vec2(1), Vec2(0.5f), Vec2(-150, -150), Vec2(200, 200));
  // The anchor is the root's corner (1080, 1920); less 150 the pivot lands on (930, 1770), and
  // half the size of 200 further back is (830, 1670).
  ExpectRect(b->ScreenRect(), Rect{830, 1670, 200, 200});
  // Stretched over the parent with a 20 margin: sizeDelta is negative.
  RectTransform* c = Element("c", a, Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(-40, -40));
  // The size is the parent's plus the size delta, 300 - 40 by 400 - 40. Centred in a parent that
  // starts at (100, 200), that leaves 20 on every side.
  ExpectRect(c->ScreenRect(), Rect{120, 220, 260, 360});
  EXPECT_TRUE(c->ContainsScreenPoint(Vec2(120, 220)));
  // The rectangle runs from x = 120 to 120 + 260 = 380, and 380 itself no longer belongs to it,
  // while the near corner above does.
  EXPECT_FALSE(c->ContainsScreenPoint(Vec2(380, 300))) << "the far edges are outside";

  // Resizing the parent moves and resizes the stretched child.
  a->SetSizeDelta(Vec2(500, 400));
  ExpectRect(c->ScreenRect(), Rect{120, 220, 460, 360});
  c->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_FLOAT_EQ(c->rect().width, 100);
  // With stretched anchors the wanted width is stored relative to the parent's: 100 - 500 = -400.
  EXPECT_FLOAT_EQ(c->sizeDelta().x, -400);
}

TEST_F(RectTransformTest, SameReferenceRectangleAtTwoScreenSizes) {
  RectTransform* button =
      Element("button", root, Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0.5f), Vec2(0, 300), Vec2(400, 200));
  // The anchor is the middle of the bottom edge, (540, 0), so the centre is at (540, 300) and the
  // corner at (540 - 200, 300 - 100).
  ExpectRect(button->ScreenRect(), Rect{340, 200, 400, 200});
  Screen(Vec2(540, 960));
  ExpectRect(button->ScreenRect(), Rect{170, 100, 200, 100});
  EXPECT_EQ(button->anchoredPosition(), Vec2(0, 300)) << "layout is in reference units";
}

// The two ratios are blended by their logarithms, which makes match 0.5 their geometric mean. For
// 1080×1080 they are 1 and 0.5625, giving 0.75 where a plain average would give 0.78125. For
// 1920×1080 the ratios 1.7778 and 0.5625 cancel out to 1.
TEST_F(RectTransformTest, ScaleMatchesWidthOrHeightInLogSpace) {
  struct Case {
    Vec2 screen;
    float match;
    float scale;
  };
  const Case cases[] = {
      {{1080, 1920}, 0.5f, 1.f},    {{2160, 3840}, 0.5f, 2.f},   {{1080, 1080}, 0.f, 1.f},
      {{1080, 1080}, 1.f, 0.5625f}, {{1080, 1080}, 0.5f, 0.75f}, {{1920, 1080}, 0.5f, 1.f},
  };
  for (const Case& c : cases) {
    canvas->matchWidthOrHeight = c.match;
    Screen(c.screen);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    // Whatever the scale, the root still has to cover the whole screen, also when the screen's
    // shape differs from the reference.
    ExpectRect(root->ScreenRect(), Rect{0, 0, c.screen.x, c.screen.y});
  }
}

TEST_F(RectTransformTest, TransformMovesBecomeAnchoredPosition) {
  RectTransform* a = Element("a", root, Vec2(0), Vec2(0), Vec2(0), Vec2(100, 100), Vec2(50, 50));
  a->SetPosition(a->position() + Vec3(25, -10, 0));  // as a move tween would
  EXPECT_EQ(a->anchoredPosition(), Vec2(125, 90));
  ExpectRect(a->ScreenRect(), Rect{125, 90, 50, 50});

  // Reparenting with the world position kept keeps the place on screen; without, the anchored
  // position is kept.
  RectTransform* panel = Element("panel", root, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(100, 50), Vec2(600, 600));
  a->SetParent(panel, true);
  ExpectRect(a->ScreenRect(), Rect{125, 90, 50, 50});
  // The panel's centre is (640, 1010), so its bottom-left corner, which the anchor (0, 0) refers
  // to, is (340, 710). Keeping the pivot at (125, 90) takes 125 - 340 = -215 and 90 - 710 = -620.
  EXPECT_EQ(a->anchoredPosition(), Vec2(-215, -620));
  a->SetParent(root, false);
  EXPECT_EQ(a->anchoredPosition(), Vec2(-215, -620));
  ExpectRect(a->ScreenRect(), Rect{-215, -620, 50, 50});
}

TEST_F(RectTransformTest, CopiesKeepTheirLayout) {
  RectTransform* a = Element("a", root, Vec2(1, 0), Vec2(1, 0), Vec2(1, 0), Vec2(-10, 20), Vec2(100, 40));
  a->SetPosition(a->position() + Vec3(5, 5, 0));  // a move made through the Transform API counts too
  GameObject* copy = engine().Instantiate(a->gameObject(), root);
  auto* rt = dynamic_cast<RectTransform*>(copy->transform());
  ASSERT_NE(rt, nullptr);
  // The move of (5, 5) turns (-10, 20) into (-5, 25). From the anchor (1080, 0) the pivot, the
  // bottom-right corner, is then at (1075, 25), and the left edge 100 before it at 975.
  EXPECT_EQ(rt->anchoredPosition(), Vec2(-5, 25));
  ExpectRect(rt->ScreenRect(), Rect{975, 25, 100, 40});
  ExpectRect(a->ScreenRect(), Rect{975, 25, 100, 40});
}

TEST_F(RectTransformTest, SceneDataDeclaresRectangles) {
  // The child's transform position of 999 is deliberately at odds with its anchored position, to
  // show which of the two wins.
  const Json scene = Json::parse(R"({
    "name": "Hud", "components": [ { "type": "RectTransform" }, { "type": "Canvas", "sortingOrder": 2 } ],
    "transform": { "scale": [1, 1, 1] },
    "children": [ { "name": "Coins", "transform": { "position": [999, 999, 0] },
                    "components": [ { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                      "anchoredPosition": [40, -40], "sizeDelta": [300, 100] },
                                    { "type": "UIRaycastTarget" } ] } ] })");
  SceneBuilder builder(engine(), "hud.json");
  GameObject* hud = builder.Build(scene, nullptr, engine().activeScene(), false);
  builder.Finish([&](std::string_view path) { return engine().Find(path); });
  engine().WakeTree(hud);
  GameObject* coins = engine().Find("Hud/Coins");
  ASSERT_NE(coins, nullptr);
  auto* rt = dynamic_cast<RectTransform*>(coins->transform());
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->parent(), hud->transform());
  // The anchored position places it; the position that came with the data does not count.
  ExpectRect(rt->ScreenRect(), Rect{40, 1780, 300, 100});
  EXPECT_EQ(hud->GetComponent<Canvas>()->sortingOrder, 2);
}

TEST_F(RectTransformTest, AddRectKeepsChildrenAndSiblingPlace) {
  GameObject* first = UI::CreateObject("first", root);
  GameObject* plain = engine().CreateGameObject("plain", root);
  GameObject* child = engine().CreateGameObject("child", plain->transform());
  // Being first of two siblings makes the place worth checking: a rectangle appended at the end
  // would swap the order with "first".
  plain->transform()->SetSiblingIndex(0);
  plain->transform()->SetLocalScale(Vec3(2.f));
  // The object's transform becomes the rectangle, so parent, children, sibling index and local
  // scale must all carry over to it.
  RectTransform* rt = UI::AddRect(plain);
  EXPECT_EQ(plain->transform(), rt);
  EXPECT_EQ(plain->GetComponent<Transform>(), rt);
  EXPECT_EQ(rt->GetSiblingIndex(), 0);
  EXPECT_EQ(root->GetChild(1), first->transform());
  EXPECT_EQ(child->transform()->parent(), rt);
  EXPECT_EQ(rt->localScale(), Vec3(2.f));
  // A second call on an object that has a rectangle returns the one it has.
  EXPECT_EQ(UI::AddRect(plain), rt);
}

}  // namespace

// What a frame's layout pass places is what plain world reads (position()) see once the frame ran:
// after a reparent, a copy and a new screen size.
TEST_F(RectTransformTest, TheFramesLayoutPassFollowsChangesOfTheHierarchyAndTheScreen) {
  RectTransform* panel = Element("panel", root, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(100, 50), Vec2(600, 600));
  RectTransform* a = Element("a", root, Vec2(0), Vec2(0), Vec2(0), Vec2(100, 100), Vec2(50, 50));
  Frames(1);
  EXPECT_EQ(Vec2(a->position()), Vec2(100, 100));
  a->SetParent(panel, false);  // keeps its anchored position, now from the panel's corner (340, 710)
  Frames(1);
  // World positions follow the pivot, here the element's own corner: (340, 710) + (100, 100).
  EXPECT_EQ(Vec2(a->position()), Vec2(440, 810));
  Transform* copy = engine().Instantiate(a->gameObject(), root)->transform();
  Frames(1);
  EXPECT_EQ(Vec2(copy->position()), Vec2(100, 100));
  // Only the size is set, with no direct layout call as in Screen(), so the next frame's own pass
  // has to pick it up.
  InputSystem::Of(engine()).SetScreenSize(Vec2(540, 960));
  Frames(1);
  // At half the scale the earlier positions halve: (440, 810) becomes (220, 405).
  EXPECT_EQ(Vec2(a->position()), Vec2(220, 405));
  EXPECT_EQ(Vec2(copy->position()), Vec2(50, 50));
}
