/*
 * Checks how pointer input reaches UI elements: which element is hit, which handler above it gets
 * the event, and how presses turn into clicks or drags. Tests build canvases with hit areas, queue
 * pointer events and run frames. Spy components on the elements write what they receive to one
 * shared journal, which is then compared as a whole, so order and absence of events count as much
 * as their content. The journal outlives a test and has to be cleared before the next one.
 */
#include "platform/input/EventSystem.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/input/TouchScriptPlayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/SceneFixture.h"

using namespace platform;

namespace {

// A function static, so the spies can write to it without a link to the running test.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Gives text such as "pad:down(100,150)", or "pad:drag(130,170 d27.5,20)" with the delta. Streams
// drop trailing zeros, so the expected strings write 100 and not 100.0.
std::string Describe(const std::string& label, const char* what, const PointerEventData& e, bool withDelta = false) {
  std::ostringstream s;
  s << label << ":" << what << "(" << e.position.x << "," << e.position.y;
  if (withDelta) s << " d" << e.delta.x << "," << e.delta.y;
  s << ")";
  return s.str();
}

// Journals every pointer event it gets.
class PointerSpy : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  PT_REFLECT(testing_support, PointerSpy)

 public:
  // Set by Element to the object's name, which ties a journal line to its element.
  std::string label;
  void OnPointerDown(PointerEventData& e) override { Journal().push_back(Describe(label, "down", e)); }
  void OnPointerUp(PointerEventData& e) override { Journal().push_back(Describe(label, "up", e)); }
  void OnPointerClick(PointerEventData& e) override { Journal().push_back(Describe(label, "click", e)); }
  void OnBeginDrag(PointerEventData& e) override { Journal().push_back(Describe(label, "begin", e)); }
  void OnDrag(PointerEventData& e) override { Journal().push_back(Describe(label, "drag", e, true)); }
  void OnEndDrag(PointerEventData& e) override { Journal().push_back(Describe(label, "end", e)); }
};

// Takes presses only, as a button does.
class PressSpy : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
  PT_REFLECT(testing_support, PressSpy)

 public:
  void OnPointerDown(PointerEventData& e) override { Journal().push_back(Describe("item", "down", e)); }
  void OnPointerUp(PointerEventData& e) override { Journal().push_back(Describe("item", "up", e)); }
  void OnPointerClick(PointerEventData& e) override { Journal().push_back(Describe("item", "click", e)); }
};

// Takes drags only, as a scroll view does.
class DragSpy : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  PT_REFLECT(testing_support, DragSpy)

 public:
  void OnBeginDrag(PointerEventData& e) override { Journal().push_back(Describe("scroll", "begin", e)); }
  // Leaves the delta out, unlike PointerSpy, so expected lines for "scroll" show the position
  // alone.
  void OnDrag(PointerEventData& e) override { Journal().push_back(Describe("scroll", "drag", e)); }
  void OnEndDrag(PointerEventData& e) override { Journal().push_back(Describe("scroll", "end", e)); }
};

// Vetoes every hit below it, as a non-interactable canvas group does.
class Veto : public Behaviour, public ICanvasRaycastFilter {
  PT_REFLECT(testing_support, Veto)

 public:
  bool IsRaycastLocationValid(Vec2) const override { return false; }
};

class EventSystemTest : public testing_support::SceneTest {
 protected:
  EventSystemTest() { Journal().clear(); }

  Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject* go = UI::CreateObject(name);
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
  }
  // A hit area at a reference rectangle measured from the canvas's bottom-left corner.
  GameObject* Element(const std::string& name, Component* parent, Rect r, bool spy = true) {
    GameObject* go = UI::CreateObject(name, parent->transform());
    auto* rt = static_cast<RectTransform*>(go->transform());
    // With both anchors on one corner the size delta is the whole size, and with the pivot at zero
    // the anchored position is the bottom-left corner. A nested element is placed from its
    // parent's corner, not from the canvas's.
    rt->SetAnchors(Vec2(0), Vec2(0));
    rt->SetPivot(Vec2(0));
    rt->SetSizeDelta(r.size());
    rt->SetAnchoredPosition(r.min());
    go->AddComponent<UIRaycastTarget>();
    // Without a spy the area can still be hit, but its events have to find a handler elsewhere.
    if (spy) go->AddComponent<PointerSpy>()->label = name;
    return go;
  }
  void Push(PointerPhase phase, float x, float y) {
    // Runs a frame after each event, so an event is handled before the next one is queued. A tap
    // therefore takes two frames.
    InputSystem::Of(engine()).Push(PointerEvent{phase, 0, Vec2(x, y)});
    Frames(1);
  }
  void Tap(float x, float y) {
    Push(PointerPhase::Down, x, y);
    Push(PointerPhase::Up, x, y);
  }
  // Returns the names in the order RaycastAll gives them, topmost first.
  std::vector<std::string> Hits(float x, float y) {
    std::vector<UIRaycastTarget*> hits;
    EventSystem::Of(engine()).RaycastAll(Vec2(x, y), hits);
    std::vector<std::string> names;
    for (auto* h : hits) names.push_back(h->gameObject()->name);
    return names;
  }
  using Lines = std::vector<std::string>;
};

TEST_F(EventSystemTest, TouchScriptDragGivesDownDragUpClickInOrder) {
  InputSystem::Of(engine()).SetScreenSize(Vec2(540, 960));
  Canvas* canvas = MakeCanvas("Canvas");
  Element("pad", canvas, Rect{100, 200, 400, 400});  // screen (50, 100) to (250, 300)
  TouchScriptPlayer::Start(engine(), std::string(PT_TEST_DATA_DIR) + "/touch/drag.json");
  // Two seconds of frames, longer than the script. The first drag's delta is measured from the
  // previous position (102.5, 150) and not from the press: 130 - 102.5 = 27.5 and 170 - 150 = 20.
  // The release is still over the pad, which took both press and drag, so a click comes between up
  // and end.
  Frames(40, 0.05f);
  // The second move is 2.5 px from the press, inside the drag threshold: no drag yet.
  EXPECT_EQ(Journal(), (Lines{"pad:down(100,150)", "pad:begin(130,170)", "pad:drag(130,170 d27.5,20)",
                              "pad:drag(150,170 d20,0)", "pad:up(150,170)", "pad:click(150,170)", "pad:end(150,170)"}));
}

TEST_F(EventSystemTest, TopMostElementWins) {
  Canvas* main = MakeCanvas("Main");
  GameObject* back = Element("back", main, Rect{0, 0, 600, 600});
  // Covers 100 to 300 on both axes while "front" starts at 200. The point (250, 250) is thus
  // inside all three elements and (150, 150) misses "front".
  Element("child", back->transform(), Rect{100, 100, 200, 200});
  Element("front", main, Rect{200, 200, 600, 600});
  EXPECT_EQ(Hits(250, 250), (Lines{"front", "child", "back"})) << "later siblings over earlier ones and their children";
  EXPECT_EQ(Hits(150, 150), (Lines{"child", "back"})) << "children over parents";

  // A canvas earlier in the hierarchy but with a higher sorting order is on top.
  Canvas* popup = MakeCanvas("Popup", 5);
  // As the first sibling it would lie below Main if hierarchy order decided, so only the sorting
  // order can put it on top.
  popup->transform()->SetSiblingIndex(0);
  Element("overlay", popup, Rect{0, 0, 300, 300});
  EXPECT_EQ(Hits(250, 250), (Lines{"overlay", "front", "child", "back"}));
  // Below Main's order of 0, so the same canvas now drops behind everything, and the tap that
  // follows goes to "front".
  popup->sortingOrder = -1;
  EXPECT_EQ(Hits(250, 250), (Lines{"front", "child", "back", "overlay"}));

  Tap(250, 250);
  EXPECT_EQ(Journal(), (Lines{"front:down(250,250)", "front:up(250,250)", "front:click(250,250)"}));
}

TEST_F(EventSystemTest, InactiveDisabledAndVetoedElementsAreSkipped) {
  struct Case {
    const char* what;
    std::function<void(GameObject* top, Canvas* topCanvas)> change;
    Lines expected;
  };
  // What the journal holds when the tap falls through to the back canvas.
  const Lines below{"below:down(50,50)", "below:up(50,50)", "below:click(50,50)"};
  const Case cases[] = {
      {"nothing changed", [](GameObject*, Canvas*) {}, {"top:down(50,50)", "top:up(50,50)", "top:click(50,50)"}},
      {"object inactive", [](GameObject* top, Canvas*) { top->SetActive(false); }, below},
      {"target disabled", [](GameObject* top, Canvas*) { top->GetComponent<UIRaycastTarget>()->SetEnabled(false); },
       below},
      {"raycastTarget off",
       [](GameObject* top, Canvas*) { top->GetComponent<UIRaycastTarget>()->raycastTarget = false; }, below},
      {"canvas disabled", [](GameObject*, Canvas* c) { c->SetEnabled(false); }, below},
      {"vetoed by a parent",
       [](GameObject* top, Canvas*) { top->transform()->parent()->gameObject()->AddComponent<Veto>(); }, below},
      // The element is still hit and blocks what is below, but has no enabled handler.
      {"handler disabled", [](GameObject* top, Canvas*) { top->GetComponent<PointerSpy>()->SetEnabled(false); }, {}},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty journal and two new canvases, so the change made by one can't
    // affect the next.
    Journal().clear();
    Canvas* back = MakeCanvas("Back");
    Element("below", back, Rect{0, 0, 100, 100});
    Canvas* front = MakeCanvas("Front", 1);
    GameObject* group = UI::CreateObject("group", front->transform());
    // Stretches the group over the whole canvas: anchors at opposite corners and no extra size. It
    // gives the veto case a parent to sit on that lies between the element and its canvas.
    static_cast<RectTransform*>(group->transform())->SetAnchors(Vec2(0), Vec2(1));
    static_cast<RectTransform*>(group->transform())->SetSizeDelta(Vec2(0));
    GameObject* top = Element("top", group->transform(), Rect{0, 0, 100, 100});
    c.change(top, front);
    Tap(50, 50);
    EXPECT_EQ(Journal(), c.expected) << c.what;
    engine().DestroyImmediate(back->gameObject());
    engine().DestroyImmediate(front->gameObject());
  }
}

TEST_F(EventSystemTest, EventsBubbleToTheFirstHandlerAbove) {
  // A joystick: the hit is its background image; the handler sits on the joystick's rectangle.
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* joystick = Element("joystick", canvas, Rect{100, 100, 400, 400});
  // Takes the joystick's own rectangle out of hit testing while its spy stays enabled. The hit is
  // then the background, which has no handler, and events climb to the parent.
  joystick->GetComponent<UIRaycastTarget>()->raycastTarget = false;
  Element("background", joystick->transform(), Rect{0, 0, 400, 400}, false);
  Push(PointerPhase::Down, 300, 300);
  // A single 40 px move passes the drag threshold, so begin and the first drag arrive in the same
  // frame.
  Push(PointerPhase::Move, 340, 300);
  Push(PointerPhase::Up, 340, 300);
  EXPECT_EQ(Journal(), (Lines{"joystick:down(300,300)", "joystick:begin(340,300)", "joystick:drag(340,300 d40,0)",
                              "joystick:up(340,300)", "joystick:click(340,300)", "joystick:end(340,300)"}));
}

TEST_F(EventSystemTest, DragTakenByAParentEndsThePressWithoutClick) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* list = Element("list", canvas, Rect{0, 0, 1080, 1000}, false);
  list->AddComponent<DragSpy>();
  // The item handles presses but no drags, so the press stays with the item while a drag goes up
  // to the list.
  Element("item", list->transform(), Rect{100, 100, 300, 100}, false)->AddComponent<PressSpy>();
  Push(PointerPhase::Down, 200, 150);
  Push(PointerPhase::Move, 200, 155);  // under the threshold
  // Now 100 px from the press, so the list takes the drag. The item gets its up at once, before
  // the first drag event, and the press is over: the real release brings just the end of the drag.
  Push(PointerPhase::Move, 200, 250);
  Push(PointerPhase::Up, 200, 250);
  EXPECT_EQ(Journal(), (Lines{"item:down(200,150)", "scroll:begin(200,250)", "item:up(200,250)", "scroll:drag(200,250)",
                              "scroll:end(200,250)"}));
}

TEST_F(EventSystemTest, ReleaseElsewhereGivesUpButNoClick) {
  Canvas* canvas = MakeCanvas("Canvas");
  Element("button", canvas, Rect{0, 0, 100, 100});
  Element("other", canvas, Rect{500, 500, 100, 100});
  Push(PointerPhase::Down, 50, 50);
  // The move below is about 707 px long. Under the usual threshold it would start a drag, which
  // the button's spy would journal as well.
  EventSystem::Of(engine()).pixelDragThreshold = 1000;
  Push(PointerPhase::Move, 550, 550);
  Push(PointerPhase::Up, 550, 550);
  EXPECT_EQ(Journal(), (Lines{"button:down(50,50)", "button:up(550,550)"}));
  EXPECT_TRUE(EventSystem::Of(engine()).IsPointerOverUI(0)) << "the released touch is over 'other' this frame";
  // The released touch is gone one frame later, and with it the pointer's claim to be over the UI.
  Frames(1);
  EXPECT_FALSE(EventSystem::Of(engine()).IsPointerOverUI(0));
  Push(PointerPhase::Down, 520, 520);
  EXPECT_TRUE(EventSystem::Of(engine()).IsPointerOverUI(0));
}

TEST_F(EventSystemTest, ThrowingHandlerIsLoggedAndTheFrameGoesOn) {
  ExpectErrors();
  struct Thrower : public Behaviour, public IPointerDownHandler {
    std::string_view TypeName() const override { return "Thrower"; }
    void OnPointerDown(PointerEventData&) override { throw std::runtime_error("boom"); }
  };
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* button = Element("button", canvas, Rect{0, 0, 100, 100});
  // Sits on the same object as the spy that Element added. The journal below shows that the
  // exception costs neither the spy's down event nor the up and click that follow.
  button->AddComponent(std::make_unique<Thrower>());
  Tap(50, 50);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
  EXPECT_EQ(Journal(), (Lines{"button:down(50,50)", "button:up(50,50)", "button:click(50,50)"}));
}

}  // namespace
