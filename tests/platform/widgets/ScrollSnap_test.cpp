/*
 * Drives a three-page ScrollSnap with queued pointer input and with direct calls, then checks the
 * page chosen, the content's offset, the change notifications and the dots. The fixture builds
 * viewport, pages, button and indicator, and collects notifications in `changes` and button clicks
 * in `clicks`. Snaps take time, so tests run enough frames for one to finish before reading
 * resting positions, whereas the current page is read straight after a release or call.
 */
#include "platform/ui/ScrollSnap.h"

#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageIndicator.h"

namespace widgets_test {
namespace {

// An 800×600 viewport at (140, 600) with three pages; page 0 holds a button in its middle.
// Dots sit in a strip below.
class ScrollSnapTest : public WidgetTest {
 protected:
  // `snap->content` is not assigned here, so the tests rely on the component having it by the end
  // of the first frame.
  ScrollSnapTest() {
    GameObject* viewport = Element("Viewport", nullptr, Rect{140, 600, 800, 600});
    GameObject* content = Stretched("Content", viewport->transform());
    for (int i = 0; i < 3; ++i) Stretched("Page" + std::to_string(i), content->transform(), true);
    GameObject* buy = Element("Buy", content->transform()->GetChild(0), Rect{300, 200, 200, 200});
    button = buy->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
    indicator = Element("Dots", nullptr, Rect{0, 300, 1080, 40}, false)->AddComponent<PageIndicator>();
    // ActiveDots tells the dots apart by these colours, so they have to differ.
    indicator->activeColor = Color::Red;
    indicator->inactiveColor = Color::Gray;
    snap = viewport->AddComponent<ScrollSnap>();
    snap->pageIndicator = indicator;
    snap->onPageChanged.AddListener([this](int page) { changes.push_back(page); });
    Frames(1);
  }
  // Horizontal only: page p rests at -800 * p.
  float ContentOffset() const { return snap->content->anchoredPosition().x; }
  // One entry for each child of the indicator, in order. Every dot must carry a Graphic.
  std::vector<bool> ActiveDots() const {
    std::vector<bool> dots;
    for (Transform* dot : indicator->transform()->children())
      dots.push_back(dot->gameObject()->GetComponent<Graphic>()->color == Color::Red);
    return dots;
  }

  ScrollSnap* snap = nullptr;
  PageIndicator* indicator = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  std::vector<int> changes;
};

TEST_F(ScrollSnapTest, ReleaseSnapsToNearestOrNextPage) {
  struct Case {
    const char* what;
    ScrollSnap::Direction direction;
    int start;
    Vec2 from, to;
    int steps;  // frames of 1/60 s
    int page;
  };
  // Speed and distance both count. 100 units in 2 frames is 3000 units a second and turns the
  // page, but over 60 frames it is 100 a second and does not. A slow drag of 300 is 0.375 of a
  // page and still goes on, so the turning point lies below half a page. The longest drag, 1300,
  // is 1.625 pages and ends on page 2.
  const Case cases[] = {
      {"short fast flick goes on", ScrollSnap::Direction::Horizontal, 0, {800, 900}, {700, 900}, 2, 1},
      {"short slow drag snaps back", ScrollSnap::Direction::Horizontal, 0, {800, 900}, {700, 900}, 60, 0},
      {"long slow drag goes on", ScrollSnap::Direction::Horizontal, 0, {800, 900}, {500, 900}, 60, 1},
      {"slow drag back from the middle page", ScrollSnap::Direction::Horizontal, 1, {300, 900}, {600, 900}, 60, 0},
      {"drag over one and a half pages", ScrollSnap::Direction::Horizontal, 0, {900, 900}, {-400, 900}, 60, 2},
      {"flick past the last page stays there", ScrollSnap::Direction::Horizontal, 2, {800, 900}, {500, 900}, 2, 2},
      {"flick before the first page stays there", ScrollSnap::Direction::Horizontal, 0, {300, 900}, {600, 900}, 2, 0},
      {"vertical flick up goes on", ScrollSnap::Direction::Vertical, 0, {540, 700}, {540, 800}, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    snap->direction = c.direction;
    // Jumps without easing. `changes` is cleared afterwards, so only what the drag causes is
    // compared.
    snap->GoToPage(c.start, false);
    Frames(1);
    changes.clear();
    Drag(c.from, c.to, c.steps);
    EXPECT_EQ(snap->CurrentPage(), c.page) << "chosen on release";
    // A turned page must still be easing in at release; a drag that ends on its starting page may
    // already be at rest.
    EXPECT_TRUE(snap->isSnapping() || c.page == c.start);
    Frames(20);  // 0.33 s: the 0.25 s snap is over
    EXPECT_FALSE(snap->isSnapping());
    const int axis = c.direction == ScrollSnap::Direction::Horizontal ? 0 : 1;
    const float offset = snap->content->anchoredPosition()[axis];
    // Content moves left for later pages but up when vertical: page 2 is at -1600 across, page 1
    // at +600 up.
    EXPECT_NEAR(offset, axis == 0 ? -800.f * c.page : 600.f * c.page, 1e-3f);
    // One notification per drag, even when it passes over a page.
    EXPECT_EQ(changes, c.page == c.start ? std::vector<int>{} : std::vector<int>{c.page});
    std::vector<bool> dots(3, false);
    dots[c.page] = true;
    EXPECT_EQ(ActiveDots(), dots);
  }
}

TEST_F(ScrollSnapTest, SnapEasesOutAndCodeCanTurnPages) {
  snap->NextPage();
  Frames(3);  // 0.05 of 0.25 s: OutCubic is already about half way
  // OutCubic at 0.2 of the time is 1 - 0.8³ = 0.488, about -390. A linear ease would only be at
  // -160 and fail here.
  EXPECT_LT(ContentOffset(), -300.f);
  EXPECT_GT(ContentOffset(), -800.f);
  Frames(15);
  EXPECT_FLOAT_EQ(ContentOffset(), -800.f);
  snap->GoToPage(5, false);  // clamped
  EXPECT_EQ(snap->CurrentPage(), 2);
  EXPECT_FLOAT_EQ(ContentOffset(), -1600.f);
  snap->PreviousPage();
  // The page and its notification change with the call, before the content has moved.
  EXPECT_EQ(snap->CurrentPage(), 1);
  EXPECT_EQ(changes, (std::vector<int>{1, 2, 1}));
}

TEST_F(ScrollSnapTest, TapOnAPageButtonClicksButADragTurnsThePage) {
  Tap(540, 900);
  EXPECT_EQ(clicks, 1);
  // Starts on the button, which spans 440–640 by 800–1000 on screen, so the press alone must not
  // count as a click.
  Drag({540, 900}, {240, 900}, 3);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(snap->CurrentPage(), 1);
}

TEST_F(ScrollSnapTest, PagesOutOfViewAreHiddenAtRestAndDotsFollowThePageCount) {
  EventSystem& events = EventSystem::Of(engine());
  // Page 1 lies at x 940..1740, beside the viewport: at rest it takes no taps.
  EXPECT_EQ(events.Raycast(Vec2(1000, 900)), nullptr);
  snap->NextPage();
  // Pages are hidden at rest, so the snap has to end first.
  Frames(20);
  EXPECT_EQ(events.Raycast(Vec2(540, 900))->gameObject()->name, "Page1");
  EXPECT_EQ(events.Raycast(Vec2(100, 900)), nullptr) << "page 0 is now out of view";

  // A fourth page gets a dot; removing pages removes dots and keeps the current page valid.
  Stretched("Page3", snap->content.Get(), true);
  Frames(1);
  EXPECT_EQ(indicator->transform()->childCount(), 4);
  EXPECT_EQ(ActiveDots(), (std::vector<bool>{false, true, false, false}));
  // Counts down so that a removal cannot shift the indices still to come. The current page, 1, is
  // among those removed.
  for (int i = 3; i >= 1; --i) engine().Destroy(snap->content->GetChild(i)->gameObject());
  Frames(2);
  EXPECT_EQ(snap->PageCount(), 1);
  EXPECT_EQ(snap->CurrentPage(), 0);
  EXPECT_EQ(ActiveDots(), (std::vector<bool>{true}));
  EXPECT_FLOAT_EQ(ContentOffset(), 0.f);
}

}  // namespace
}  // namespace widgets_test
