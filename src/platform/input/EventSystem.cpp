/*
 * Runs once per frame after the InputSystem: Step lays out the canvases, then hands each touch to
 * Press, Drag or Release. Those hit-test the screen point, climb from the hit to an object with a
 * fitting handler and call it. A Pointer record per finger carries the pressed object, the drag
 * object and the click count from one frame to the next. Scene objects are held as Ref and checked
 * before use, since handlers may destroy them. The hit tests share the scratch lists _hits, _paths
 * and _roots.
 */
#include "platform/input/EventSystem.h"

#include <algorithm>
#include <array>

#include "platform/core/Guard.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutRebuilder.h"

namespace platform {
namespace {

// A component takes events while it is active and enabled.
bool Receives(const Component* c) {
  // Only a Behaviour can be disabled by itself; other components count as soon as their object is
  // active in the hierarchy.
  if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->isActiveAndEnabled();
  return c->gameObject()->activeInHierarchy();
}

template <class H>
bool HasHandler(const GameObject* go) {
  for (const auto& c : go->components())
    if (dynamic_cast<H*>(c.get()) && Receives(c.get())) return true;
  return false;
}

// The first object from `start` up through its parents with a handler of H.
template <class H>
GameObject* HandlerFor(GameObject* start) {
  // An object whose handlers are all disabled is passed over, so the event goes on to its parents.
  for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent())
    if (HasHandler<H>(t->gameObject())) return t->gameObject();
  return nullptr;
}

// Calls every H on `go`; a throwing handler is logged and the others still run.
template <class H, class Call>
void Execute(GameObject* go, PointerEventData& data, const char* event, Call call) {
  if (!go) return;
  // A snapshot, since handlers may add or remove components; objects rarely have more than a
  // few handlers, so the common case needs no allocation.
  std::array<Ref<Component>, 8> few;
  std::vector<Ref<Component>> more;
  std::size_t n = 0;
  for (const auto& c : go->components()) {
    if (!dynamic_cast<H*>(c.get())) continue;
    if (n < few.size())
      few[n++] = Ref<Component>(c.get());
    else
      more.emplace_back(c.get());
  }
  // Each component is checked again just before its call, because an earlier handler in the same
  // round may have destroyed or disabled it. The cast inside cannot give null, as the snapshot
  // holds only components that are an H.
  auto send = [&](const Ref<Component>& ref) {
    Component* c = ref.Get();
    if (!c || !Receives(c)) return;
    GuardedLazy([c, event] { return c->DescribeForLog() + " " + event; }, [&] { call(*dynamic_cast<H*>(c), data); });
  };
  for (std::size_t i = 0; i < n; ++i) send(few[i]);
  for (const Ref<Component>& ref : more) send(ref);
}

template <class H, class Call>
GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& data, const char* event, Call call) {
  // Returns the object that was found, or null when nothing up the chain takes the event; Execute
  // ignores a null target.
  GameObject* target = HandlerFor<H>(start);
  Execute<H>(target, data, event, call);
  return target;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : _engine(engine), _input(engine.Service<InputSystem>()) {
  // Registered after the InputSystem's step (created just above), so it reads this frame's touches.
  _systemToken = engine.AddSystem(FramePhase::Input, "EventSystem", [this] { Step(); });
}

// The registered step captures this, so it must not outlive the object.
EventSystem::~EventSystem() { _engine.RemoveSystem(_systemToken); }

// ---------------------------------------------------------------- registration

void EventSystem::RegisterTarget(UIRaycastTarget* target) {
  for (const auto& t : _targets)
    if (t.Get() == target) return;
  _targets.emplace_back(target);
}

void EventSystem::UnregisterTarget(UIRaycastTarget* target) {
  // Also sweeps out references whose target is already gone.
  std::erase_if(_targets, [target](const Ref<UIRaycastTarget>& t) { return !t || t.Get() == target; });
}

void EventSystem::RegisterCanvas(Canvas* canvas) {
  for (const auto& c : _canvases)
    if (c.Get() == canvas) return;
  _canvases.emplace_back(canvas);
  // LayoutCanvases compares the hierarchy version, so this gets a newly registered canvas laid out
  // even when the screen size has not changed.
  Transform::NoteHierarchyChange();
}

void EventSystem::UnregisterCanvas(Canvas* canvas) {
  std::erase_if(_canvases, [canvas](const Ref<Canvas>& c) { return !c || c.Get() == canvas; });
}

// ---------------------------------------------------------------- hit tests

void EventSystem::LayoutCanvases() {
  // A layout changes with the screen or the hierarchy; its own setters lay out what they change.
  const Vec2 screen = _input.screenSize();
  if (screen != _laidOutScreen || Transform::hierarchyVersion() != _laidOutVersion) {
    // Counting by index keeps the loop valid if a Refresh registers another canvas and the list
    // grows.
    for (std::size_t i = 0; i < _canvases.size(); ++i) {
      Canvas* c = _canvases[i].Get();
      if (c && c->isActiveAndEnabled() && c->isRootCanvas()) c->Refresh();
    }
    _laidOutScreen = screen;
    // Read after the refreshes, so that changes they made to the hierarchy do not cause another
    // full layout next frame.
    _laidOutVersion = Transform::hierarchyVersion();
  }
  // Layout groups follow a resized canvas before this frame's pointers are tested.
  if (LayoutRebuilder* layouts = _engine.FindService<LayoutRebuilder>()) layouts->RebuildChanged();
}

// Needs _roots to be filled by RaycastAll. The walk goes from the object up to its root, so the
// new part of _paths is reversed at the end. For child 2 of child 0 of root 1 it pushes 2, 0, 1
// and leaves 1, 0, 2.
void EventSystem::AppendHierarchyPath(const GameObject* go) {
  const std::size_t begin = _paths.size();
  const Transform* t = go->transform();
  for (; t->parent(); t = t->parent()) _paths.push_back(t->GetSiblingIndex());
  auto root = std::find(_roots.begin(), _roots.end(), t->gameObject());
  _paths.push_back(static_cast<int>(root - _roots.begin()));
  std::reverse(_paths.begin() + static_cast<std::ptrdiff_t>(begin), _paths.end());
}

void EventSystem::RaycastAll(Vec2 screenPoint, std::vector<UIRaycastTarget*>& out) {
  out.clear();
  _hits.clear();
  _paths.clear();
  _engine.Roots(_roots);
  for (std::size_t i = 0; i < _targets.size(); ++i) {
    UIRaycastTarget* target = _targets[i].Get();
    if (!target || !target->Raycast(screenPoint)) continue;
    const std::size_t begin = _paths.size();
    AppendHierarchyPath(target->gameObject());
    // The path is kept as offsets, because _paths may move in memory while later hits are
    // appended.
    _hits.push_back(Hit{target, target->canvas()->effectiveSortingOrder(), begin, _paths.size()});
  }
  // The list is complete now, so a plain pointer into it holds for the whole sort.
  const int* paths = _paths.data();
  std::sort(_hits.begin(), _hits.end(), [paths](const Hit& a, const Hit& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    // The arguments are swapped to sort the larger path first. A parent's path is the beginning of
    // its child's, so the child wins: {1, 0, 2} comes before {1, 0}, and both before {0, 5}.
    return std::lexicographical_compare(paths + b.pathBegin, paths + b.pathEnd, paths + a.pathBegin, paths + a.pathEnd);
  });
  for (const Hit& h : _hits) out.push_back(h.target);
}

UIRaycastTarget* EventSystem::Raycast(Vec2 screenPoint) {
  RaycastAll(screenPoint, _oneHit);
  return _oneHit.empty() ? nullptr : _oneHit.front();
}

bool EventSystem::IsPointerOverUI(int pointerId) {
  // A finger lifted this frame still counts, as the InputSystem keeps its touch until its next
  // step.
  const Touch* t = _input.FindTouch(pointerId);
  return t && Raycast(t->position) != nullptr;
}

// ---------------------------------------------------------------- pointer events

EventSystem::Pointer& EventSystem::PointerFor(int id) {
  // Reusing the record of a lifted finger is what carries its last press and click count over to a
  // double tap.
  for (Pointer& p : _pointers)
    if (p.data.pointerId == id) return p;
  Pointer& p = _pointers.emplace_back();
  p.data.pointerId = id;
  return p;
}

void EventSystem::Step() {
  LayoutCanvases();
  const std::vector<Touch>& touches = _input.touches();
  for (std::size_t i = 0; i < touches.size(); ++i) {
    // A copy, so the values stay the same while handlers run.
    const Touch touch = touches[i];
    if (touch.phase == TouchPhase::Began) {
      Press(PointerFor(touch.fingerId), touch);
      continue;
    }
    auto it = std::find_if(_pointers.begin(), _pointers.end(),
                           [&](const Pointer& p) { return p.active && p.data.pointerId == touch.fingerId; });
    if (it == _pointers.end()) continue;  // went down before the event system existed
    // A resting touch matches neither branch, so no drag event is sent in frames where the finger
    // stays still.
    if (touch.released())
      Release(*it, touch);
    else if (touch.phase == TouchPhase::Moved)
      Drag(*it, touch);
  }
  // A lifted finger is remembered only as long as a second tap could count as a double tap, so
  // the lookups above stay as short as the list of fingers down.
  const float now = Time::unscaledTime();
  // The time counts from the press, not the release: a finger held for 0.5 s is forgotten in the
  // frame it lifts, one lifted after 0.1 s is kept for about 0.2 s more.
  std::erase_if(_pointers, [now](const Pointer& p) { return !p.active && now - p.data.clickTime >= DoubleClickTime; });
}

void EventSystem::Press(Pointer& p, const Touch& touch) {
  PointerEventData& d = p.data;
  p.active = true;
  d.position = touch.position;
  d.delta = Vec2(0.f);
  d.pressPosition = touch.position;
  d.eligibleForClick = true;
  d.useDragThreshold = true;
  d.dragging = false;
  d.pointerPress = nullptr;
  d.pointerDrag = nullptr;

  UIRaycastTarget* target = Raycast(touch.position);
  GameObject* hit = target ? target->gameObject() : nullptr;
  d.pointerCurrentRaycast = hit;
  d.rawPointerPress = hit;

  // Down handlers run before clickCount and pointerPress are set below, so they see the count of
  // the previous press and a null pointerPress.
  GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
      hit, d, "OnPointerDown", [](IPointerDownHandler& h, PointerEventData& e) { h.OnPointerDown(e); });
  // Lets an object that takes only clicks be the pressed one. If a child takes the down and only
  // its parent takes clicks, the child is pressed and Release sends no click.
  if (!pressed) pressed = HandlerFor<IPointerClickHandler>(hit);

  const float now = Time::unscaledTime();
  // Presses on one object at 1.0, 1.2 and 1.6 s count 1, 2, 1, because the last gap of 0.4 s is
  // over the limit.
  if (pressed && pressed == p.lastPress.Get() && now - d.clickTime < DoubleClickTime)
    ++d.clickCount;
  else
    d.clickCount = 1;
  d.clickTime = now;
  p.lastPress = pressed;
  d.pointerPress = pressed;

  // The drag object is fixed here for the whole touch. It may be a parent of the pressed object,
  // such as a draggable area around a button.
  GameObject* drag = HandlerFor<IDragHandler>(hit);
  d.pointerDrag = drag;
  // Sent before any movement, so a handler can still clear useDragThreshold and have the drag
  // begin with the first move.
  Execute<IInitializePotentialDragHandler>(
      drag, d, "OnInitializePotentialDrag",
      [](IInitializePotentialDragHandler& h, PointerEventData& e) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::Drag(Pointer& p, const Touch& touch) {
  PointerEventData& d = p.data;
  d.position = touch.position;
  d.delta = touch.deltaPosition;
  GameObject* drag = d.pointerDrag.Get();
  if (!drag) return;
  if (!d.dragging) {
    // Measured from the press rather than the last frame, so a slow drag adds up. Comparing
    // squares avoids a root: with a threshold of 10, a move of (6, 7) gives 85 and waits, (8, 6)
    // gives 100 and starts.
    const Vec2 moved = d.position - d.pressPosition;
    const float threshold = static_cast<float>(pixelDragThreshold);
    if (d.useDragThreshold && glm::dot(moved, moved) < threshold * threshold) return;
    Execute<IBeginDragHandler>(drag, d, "OnBeginDrag",
                               [](IBeginDragHandler& h, PointerEventData& e) { h.OnBeginDrag(e); });
    d.dragging = true;
  }
  // Another object took the drag: the press is over for the object that got the down.
  if (GameObject* press = d.pointerPress.Get(); press != drag) {
    Execute<IPointerUpHandler>(press, d, "OnPointerUp",
                               [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
    // Clearing the press keeps later moves and Release from sending a second OnPointerUp. An
    // object that is both pressed and dragged skips this block and can still be clicked.
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
  }
  // Read again, since the handlers above may have destroyed the object or changed pointerDrag.
  Execute<IDragHandler>(d.pointerDrag.Get(), d, "OnDrag", [](IDragHandler& h, PointerEventData& e) { h.OnDrag(e); });
}

void EventSystem::Release(Pointer& p, const Touch& touch) {
  PointerEventData& d = p.data;
  d.position = touch.position;
  d.delta = touch.deltaPosition;
  UIRaycastTarget* target = Raycast(touch.position);
  GameObject* over = target ? target->gameObject() : nullptr;
  d.pointerCurrentRaycast = over;

  Execute<IPointerUpHandler>(d.pointerPress.Get(), d, "OnPointerUp",
                             [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
  // Read after OnPointerUp, whose handler may have destroyed the object.
  GameObject* press = d.pointerPress.Get();
  // The finger may lift over a child of the pressed object, as the search climbs from there. A
  // touch that did not end normally gets no click, though it still gets its up and end-drag
  // events.
  if (press && d.eligibleForClick && touch.phase == TouchPhase::Ended &&
      press == HandlerFor<IPointerClickHandler>(over))
    Execute<IPointerClickHandler>(press, d, "OnPointerClick",
                                  [](IPointerClickHandler& h, PointerEventData& e) { h.OnPointerClick(e); });
  if (d.dragging)
    Execute<IEndDragHandler>(d.pointerDrag.Get(), d, "OnEndDrag",
                             [](IEndDragHandler& h, PointerEventData& e) { h.OnEndDrag(e); });

  d.dragging = false;
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  d.pointerDrag = nullptr;
  // The record stays in the list with its click time and last press until Step drops it.
  p.active = false;
}

}  // namespace platform
