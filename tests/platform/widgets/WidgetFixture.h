#pragma once
#include <string>
#include <vector>

#include "platform/data/Json.h"
#include "platform/input/EventSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "support/SceneFixture.h"

namespace widgets_test {

using namespace platform;

// A screen-space canvas at the reference size (one screen pixel per canvas unit unless a test
// changes the screen) and pointer input pushed through the real input queue, one frame per event.
class WidgetTest : public testing_support::SceneTest {
 protected:
  WidgetTest() {
    InputSystem::Of(engine()).SetScreenSize(Vec2(1080, 1920));
    GameObject* go = UI::CreateObject("Canvas");
    canvas = go->AddComponent<Canvas>();
  }

  static RectTransform* Rt(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }
  static RectTransform* Rt(Component* c) { return static_cast<RectTransform*>(c->transform()); }

  // An element at a rectangle measured from its parent's bottom-left corner, with a Graphic
  // (so pointers hit it) unless `graphic` is false.
  GameObject* Element(const std::string& name, Transform* parent, Rect r, bool graphic = true) {
    GameObject* go = UI::CreateObject(name, parent ? parent : canvas->transform());
    RectTransform* rt = Rt(go);
    rt->SetAnchors(Vec2(0), Vec2(0));
    rt->SetPivot(Vec2(0));
    rt->SetSizeDelta(r.size());
    rt->SetAnchoredPosition(r.min());
    if (graphic) go->AddComponent<Graphic>();
    return go;
  }
  // Fills its parent.
  GameObject* Stretched(const std::string& name, Transform* parent, bool graphic = false) {
    GameObject* go = UI::CreateObject(name, parent);
    Rt(go)->SetAnchors(Vec2(0), Vec2(1));
    Rt(go)->SetSizeDelta(Vec2(0));
    if (graphic) go->AddComponent<Graphic>();
    return go;
  }

  void Push(PointerPhase phase, float x, float y, int frames = 1) {
    InputSystem::Of(engine()).Push(PointerEvent{phase, 0, Vec2(x, y)});
    Frames(frames);
  }
  void Down(float x, float y) { Push(PointerPhase::Down, x, y); }
  void Move(float x, float y) { Push(PointerPhase::Move, x, y); }
  void Up(float x, float y) { Push(PointerPhase::Up, x, y); }
  void Tap(float x, float y) {
    Down(x, y);
    Up(x, y);
  }
  // A drag from one point to another in `steps` moves, one frame each, then a release there.
  void Drag(Vec2 from, Vec2 to, int steps) {
    Down(from.x, from.y);
    for (int i = 1; i <= steps; ++i) {
      const Vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
      Move(p.x, p.y);
    }
    Up(to.x, to.y);
  }

  // Builds a tree from scene data under the canvas and wakes it, as a scene load does.
  GameObject* Build(const std::string& json) {
    SceneBuilder builder(engine(), "widgets.json");
    GameObject* root = builder.Build(Json::parse(json), canvas->transform(), nullptr, false);
    builder.Finish([&](std::string_view path) { return engine().Find(path); });
    engine().WakeTree(root);
    return root;
  }

  Canvas* canvas = nullptr;
};

}  // namespace widgets_test
