#pragma once
#include <cstdint>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/ui/UIEvents.h"

namespace platform {

class Canvas;
struct Touch;

// Turns the frame's touches into UI pointer events, as a component engine's event system and
// touch input module do. Every frame, after the InputSystem step:
//   - a touch that began is hit-tested: the top-most raycast target under it (highest canvas
//     sorting order, then later in the hierarchy: later siblings and children over parents) is
//     the hit; OnPointerDown goes to the first handler from the hit up through its parents;
//   - a touch that moved starts a drag (OnBeginDrag) once it is pixelDragThreshold away from the
//     press, then sends OnDrag to the drag handler found at the press, each frame it moves;
//   - a touch that ended sends OnPointerUp to the object that got the down, OnPointerClick when
//     the release is over that same object (and no other object took the drag), and OnEndDrag.
// Root canvases are laid out first, so hit tests see this frame's screen size.
class EventSystem : public EngineService {
 public:
  static constexpr float DoubleClickTime = 0.3f;

  explicit EventSystem(Engine& engine);
  ~EventSystem() override;

  static EventSystem& Of(Engine& engine) { return engine.Service<EventSystem>(); }

  int pixelDragThreshold = 10;

  // Every raycast target under the screen point, top-most first.
  void RaycastAll(Vec2 screenPoint, std::vector<UIRaycastTarget*>& out);
  // The top-most raycast target under the screen point, or null.
  UIRaycastTarget* Raycast(Vec2 screenPoint);
  // Whether the pointer (touch id) is currently over a UI element.
  bool IsPointerOverUI(int pointerId = 0);
  // Lays out every enabled root canvas over the current screen.
  void LayoutCanvases();

  // Raycast targets and canvases register while enabled.
  void RegisterTarget(UIRaycastTarget* target);
  void UnregisterTarget(UIRaycastTarget* target);
  void RegisterCanvas(Canvas* canvas);
  void UnregisterCanvas(Canvas* canvas);

  void Step();

 private:
  struct Pointer {
    PointerEventData data;
    Ref<GameObject> lastPress;  // for counting double taps
    bool active = false;
  };
  struct Hit {
    UIRaycastTarget* target;
    int sortingOrder;
    std::size_t pathBegin, pathEnd;  // in _paths: root index, then sibling indices down to the target
  };

  Pointer& PointerFor(int id);
  void Press(Pointer& p, const Touch& touch);
  void Drag(Pointer& p, const Touch& touch);
  void Release(Pointer& p, const Touch& touch);
  // Appends the object's path to _paths.
  void AppendHierarchyPath(const GameObject* go);

  Engine& _engine;
  InputSystem& _input;
  int _systemToken = 0;
  std::vector<Pointer> _pointers;
  std::vector<Ref<UIRaycastTarget>> _targets;
  std::vector<Ref<Canvas>> _canvases;
  // What the canvases were last laid out for.
  Vec2 _laidOutScreen{-1.f};
  std::uint64_t _laidOutVersion = 0;
  std::vector<Hit> _hits;
  std::vector<int> _paths;  // the hits' paths, one after another (reused: a raycast allocates nothing)
  std::vector<GameObject*> _roots;
  std::vector<UIRaycastTarget*> _oneHit;
};

}  // namespace platform
