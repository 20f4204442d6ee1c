/*
 * Checks where row and column layout groups put their children by comparing on-screen rectangles
 * with boxes worked out by hand. MakeGroup builds a group with its children and records them in
 * `children`; a test then sets the group's fields, lets a frame run (or forces the layout) and
 * hands group, child and expected box to ExpectBox. One test runs a table of settings at two
 * screen sizes, one changes children between frames, and one puts a row inside a column. Boxes are
 * in canvas units, so one formula in the group's width serves both screen sizes.
 */
#include "platform/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include <functional>

#include "WidgetFixture.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace widgets_test {
namespace {

// A child's rectangle inside its group: left and top measured from the group's top-left corner.
struct Box {
  float left, top, width, height;
};

// The four checks are non-fatal, so a misplaced child reports each wrong edge or size together
// with its name.
void ExpectBox(RectTransform* group, RectTransform* child, Box want) {
  // Through the screen rectangles, so the whole chain (anchors, pivot, canvas scale) counts.
  const Rect g = group->ScreenRect(), c = child->ScreenRect();
  // Screen pixels per canvas unit, measured on the group itself, so the group must have a non-zero
  // width.
  const float scale = g.width / group->rect().width;
  EXPECT_NEAR((c.x - g.x) / scale, want.left, 0.01f) << child->gameObject()->name;
  // Screen y grows upwards while Box::top grows downwards, so this subtracts the child's top edge
  // from the group's top edge.
  EXPECT_NEAR((g.y + g.height - c.y - c.height) / scale, want.top, 0.01f) << child->gameObject()->name;
  EXPECT_NEAR(c.width / scale, want.width, 0.01f) << child->gameObject()->name;
  EXPECT_NEAR(c.height / scale, want.height, 0.01f) << child->gameObject()->name;
}

// A group spanning the canvas width, 200 high, with three 100×50 children.
class LayoutTest : public WidgetTest {
 protected:
  // Returns the concrete group type so that a test can set its fields directly. Each call appends
  // three more entries to `children`, so a test that calls it again has to clear the vector first.
  template <class G>
  G* MakeGroup() {
    GameObject* go = UI::CreateObject("Group", canvas->transform());
    RectTransform* rt = Rt(go);
    // The x anchors span the parent, so with a size delta of 0 the width follows the canvas. The y
    // anchors coincide, so the height stays at 200 whatever the screen.
    rt->SetAnchors(Vec2(0, 0.5f), Vec2(1, 0.5f));
    rt->SetSizeDelta(Vec2(0, 200));
    auto* g = go->AddComponent<G>();
    for (int i = 0; i < 3; ++i) {
      GameObject* child = UI::CreateObject("Child" + std::to_string(i), rt);
      Rt(child)->SetSizeDelta(Vec2(100, 50));
      children.push_back(Rt(child));
    }
    return g;
  }
  // In canvas units, not screen pixels. The group spans the canvas, so this is also the group's
  // width.
  float CanvasWidth() { return Rt(canvas)->rect().width; }

  // In sibling order, so index i is "Child" plus i. The pointers dangle once the group is
  // destroyed.
  std::vector<RectTransform*> children;
};

// Each case builds a fresh group, applies `setup` once, then compares the layout with `expected`
// at both widths. The second width therefore tests a layout that is redone, not one built from
// new.
TEST_F(LayoutTest, GroupsPlaceChildrenAtTwoCanvasSizes) {
  struct Case {
    const char* what;
    bool vertical;
    std::function<void(LayoutGroup&, std::vector<RectTransform*>&)> setup;
    // Expected boxes for a group of width w (children missing from the layout are not listed).
    std::function<std::vector<std::pair<int, Box>>(float w)> expected;
  };
  // The common starting point: children keep their own 100×50, with 20 of padding on the left, 5
  // at the top and 10 between neighbours. Cases call it first and then override single fields.
  auto fixedSizes = [](LayoutGroup& g) {
    g.childControlWidth = g.childControlHeight = false;
    g.childForceExpandWidth = g.childForceExpandHeight = false;
    g.spacing = 10;
    g.padding = RectOffset{20, 0, 5, 0};
  };
  const Case cases[] = {
      {"row, upper left, spacing and padding", false, [&](LayoutGroup& g, auto&) { fixedSizes(g); },
       [](float) {
         // Each left edge is the previous one plus 100 of width and 10 of spacing: 20, 130, 240.
         return std::vector<std::pair<int, Box>>{{0, {20, 5, 100, 50}}, {1, {130, 5, 100, 50}}, {2, {240, 5, 100, 50}}};
       }},
      {"row, middle centre", false,
       [&](LayoutGroup& g, auto&) {
         fixedSizes(g);
         g.childAlignment = TextAnchor::MiddleCenter;
       },
       [](float w) {
         // 340 is the left padding, three widths and two gaps (20 + 300 + 20); 55 is the top
         // padding and one height. Half of the space left over goes before the children: at w =
         // 1080, x = 20 + 370 = 390, and y = 5 + 72.5 = 77.5.
         const float x = 20 + (w - 340) * 0.5f, y = 5 + (200 - 55) * 0.5f;
         return std::vector<std::pair<int, Box>>{
             {0, {x, y, 100, 50}}, {1, {x + 110, y, 100, 50}}, {2, {x + 220, y, 100, 50}}};
       }},
      {"row, widths controlled and force-expanded", false,
       [&](LayoutGroup& g, auto&) {
         fixedSizes(g);
         // Only the width is handed to the group, so the children keep their height of 50.
         g.childControlWidth = g.childForceExpandWidth = true;
       },
       [](float w) {
         // 40 is the left padding plus two gaps; the rest is split evenly. At w = 1080 each child
         // gets about 346.67.
         const float cw = (w - 40) / 3;
         return std::vector<std::pair<int, Box>>{
             {0, {20, 5, cw, 50}}, {1, {30 + cw, 5, cw, 50}}, {2, {40 + 2 * cw, 5, cw, 50}}};
       }},
      {"row, layout elements: preferred widths, one flexible, heights controlled", false,
       [&](LayoutGroup& g, auto& c) {
         fixedSizes(g);
         g.childControlWidth = g.childControlHeight = true;
         for (int i = 0; i < 3; ++i) {
           // The `auto&` parameter makes this lambda a template, so the type of `c[i]` is
           // dependent and the `template` keyword is required before AddComponent.
           auto* e = c[i]->gameObject()->template AddComponent<LayoutElement>();
           e->preferredWidth = i == 1 ? 300.f : 100.f;
           e->preferredHeight = 80.f;
         }
         // Only child 1 is flexible, so it takes all the spare width while the others stay at
         // their preferred 100.
         c[1]->gameObject()->template GetComponent<LayoutElement>()->flexibleWidth = 1;
       },
       [](float w) {
         // 540 is the left padding, two gaps and the preferred widths (20 + 20 + 500). At w = 1080
         // there is 540 to spare: child 1 becomes 840 wide and child 2 starts at 980, ending
         // exactly at the right edge.
         const float grow = w - 540;
         return std::vector<std::pair<int, Box>>{
             {0, {20, 5, 100, 80}}, {1, {130, 5, 300 + grow, 80}}, {2, {440 + grow, 5, 100, 80}}};
       }},
      {"row, reversed, inactive child ignored", false,
       [&](LayoutGroup& g, auto& c) {
         fixedSizes(g);
         g.reverseArrangement = true;
         // An inactive child takes neither a slot nor a gap, so child 0 follows child 2 directly
         // at 20 + 100 + 10 = 130.
         c[1]->gameObject()->SetActive(false);
       },
       [](float) {
         return std::vector<std::pair<int, Box>>{{2, {20, 5, 100, 50}}, {0, {130, 5, 100, 50}}};
       }},
      {"row, ignoreLayout child left alone", false,
       [&](LayoutGroup& g, auto& c) {
         fixedSizes(g);
         // The remaining children close up as if child 0 were not there: child 1 takes the first
         // slot at 20.
         c[0]->gameObject()->template AddComponent<LayoutElement>()->ignoreLayout = true;
       },
       [](float) {
         return std::vector<std::pair<int, Box>>{{1, {20, 5, 100, 50}}, {2, {130, 5, 100, 50}}};
       }},
      {"column, upper centre", true,
       [&](LayoutGroup& g, auto&) {
         fixedSizes(g);
         // Replaces the padding from fixedSizes but keeps its spacing of 10, so the tops are 30,
         // 90 and 150.
         g.padding = RectOffset{0, 0, 30, 0};
         g.childAlignment = TextAnchor::UpperCenter;
       },
       [](float w) {
         const float x = (w - 100) * 0.5f;
         return std::vector<std::pair<int, Box>>{{0, {x, 30, 100, 50}}, {1, {x, 90, 100, 50}}, {2, {x, 150, 100, 50}}};
       }},
      {"column, heights force-expanded, widths stretched", true,
       [&](LayoutGroup& g, auto&) {
         fixedSizes(g);
         g.padding = RectOffset{10, 10, 30, 0};
         g.childControlHeight = g.childForceExpandHeight = true;
         g.childControlWidth = g.childForceExpandWidth = true;
       },
       [](float w) {
         // 200 high: 30 padding and 20 spacing leave 150, 50 each; widths fill the padding box.
         return std::vector<std::pair<int, Box>>{
             {0, {10, 30, w - 20, 50}}, {1, {10, 90, w - 20, 50}}, {2, {10, 150, w - 20, 50}}};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // MakeGroup appends, so without this the indices would still pick the children of the previous
    // case's group.
    children.clear();
    // The new group gets the same name and parent, so the old one has to be gone before it is
    // built.
    if (GameObject* old = engine().Find("Canvas/Group")) engine().DestroyImmediate(old);
    // The previous case ended on the wider screen; this puts the build back on the first size.
    InputSystem::Of(engine()).SetScreenSize(Vec2(1080, 1920));
    // The two MakeGroup results are unrelated pointer types to the conditional operator, so both
    // are cast to the shared base.
    LayoutGroup* group = c.vertical ? static_cast<LayoutGroup*>(MakeGroup<VerticalLayoutGroup>())
                                    : static_cast<LayoutGroup*>(MakeGroup<HorizontalLayoutGroup>());
    c.setup(*group, children);
    for (Vec2 screen : {Vec2(1080, 1920), Vec2(1440, 1920)}) {
      SCOPED_TRACE(screen.x);
      InputSystem::Of(engine()).SetScreenSize(screen);
      Frames(1);  // the frame loop notices the new sizes and lays out again
      const float w = CanvasWidth();
      for (const auto& [index, box] : c.expected(w)) ExpectBox(group->rectTransform(), children[index], box);
    }
  }
}

// Moves, hides, resizes and adds children without telling the group, and expects a single frame to
// be enough each time. Spacing and padding are left at their defaults, which the expected boxes
// take to be 0.
TEST_F(LayoutTest, ChangesToChildrenAreLaidOutByTheNextFrame) {
  auto* group = MakeGroup<HorizontalLayoutGroup>();
  group->childControlWidth = group->childForceExpandWidth = false;
  group->childControlHeight = group->childForceExpandHeight = false;
  Frames(1);
  RectTransform* rt = group->rectTransform();
  ExpectBox(rt, children[2], {200, 0, 100, 50});

  children[0]->gameObject()->SetActive(false);
  Frames(1);
  ExpectBox(rt, children[2], {100, 0, 100, 50});

  children[1]->SetSizeDelta(Vec2(250, 50));  // a child that grew pushes the next one
  Frames(1);
  // Child 0 is still inactive, so child 1 starts at 0 and its new width alone sets this position.
  ExpectBox(rt, children[2], {250, 0, 100, 50});

  GameObject* added = UI::CreateObject("Added", rt);
  Rt(added)->SetSizeDelta(Vec2(70, 20));
  Frames(1);
  // 250 of child 1 plus 100 of child 2; the new child comes last and keeps its own 70×20.
  ExpectBox(rt, Rt(added), {350, 0, 70, 20});

  // Code that reads positions at once forces the layout.
  children[0]->gameObject()->SetActive(true);
  // No frame runs between here and the check. Child 0 is back in the row, so the added child moves
  // on by 100 to 450.
  LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
  ExpectBox(rt, Rt(added), {450, 0, 70, 20});
}

TEST_F(LayoutTest, NestedGroupReportsItsSizeToTheOuterOne) {
  auto* outer = MakeGroup<VerticalLayoutGroup>();
  // The column takes over its children's sizes without stretching them, so what it assigns is the
  // preferred size that each child reports.
  outer->childControlWidth = outer->childControlHeight = true;
  outer->childForceExpandWidth = outer->childForceExpandHeight = false;
  // Child 1 holds a row of two 120-wide, 60-high items: the column sizes it from them.
  auto* row = children[1]->gameObject()->AddComponent<HorizontalLayoutGroup>();
  // The items keep their own sizes, so the row reports 120 + 10 + 120 = 250 by 60.
  row->childControlWidth = row->childControlHeight = false;
  row->childForceExpandWidth = row->childForceExpandHeight = false;
  row->spacing = 10;
  for (int i = 0; i < 2; ++i)
    Rt(UI::CreateObject("Item" + std::to_string(i), children[1]))->SetSizeDelta(Vec2(120, 60));
  Frames(1);
  RectTransform* outerRt = outer->rectTransform();
  ExpectBox(outerRt, children[0], {0, 0, 0, 0});  // no layout element: preferred size 0
  // Child 0 has no height, so the row starts at the very top of the column.
  ExpectBox(outerRt, children[1], {0, 0, 250, 60});
  ExpectBox(children[1], static_cast<RectTransform*>(children[1]->GetChild(1)), {130, 0, 120, 60});
}

}  // namespace
}  // namespace widgets_test
