#pragma once
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace platform {

class Canvas;
class RectTransform;

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

// What a UI handler learns about the pointer. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
  int pointerId = 0;
  InputButton button = InputButton::Left;
  Vec2 position{0.f};
  // Movement since the previous frame.
  Vec2 delta{0.f};
  Vec2 pressPosition{0.f};
  // Presses on the same object within a short time count up (double taps).
  int clickCount = 0;
  float clickTime = 0.f;  // unscaled time of the last press
  bool dragging = false;
  bool eligibleForClick = false;
  // Drag starts once the pointer is this far from the press (EventSystem::pixelDragThreshold);
  // an IInitializePotentialDragHandler may switch it off.
  bool useDragThreshold = true;
  // The object that received the down (and receives up and click).
  Ref<GameObject> pointerPress;
  // The raycast target object that was hit by the press.
  Ref<GameObject> rawPointerPress;
  // The object that receives the drag events.
  Ref<GameObject> pointerDrag;
  // The top-most raycast target object under the pointer at the last press or release.
  Ref<GameObject> pointerCurrentRaycast;
};

// Handlers are interfaces a Behaviour implements. The event system sends an event to the first
// object, from the hit element up through its parents, that has an active and enabled handler,
// and there to every such handler on that object.
class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

// A component on a raycast target or one of its parents that can veto hits: a CanvasGroup that
// is not interactable or does not block raycasts returns false.
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vec2 screenPoint) const = 0;
  // True to stop asking filters further up the hierarchy (a group ignoring parent groups).
  virtual bool IgnoresParentFilters() const { return false; }
};

// Something pointers can hit: its RectTransform's rectangle under an enabled screen-space
// canvas, while it is active and enabled and raycastTarget is set. Graphics (images, texts)
// derive from it; on its own it is an invisible hit area. Subclasses overriding OnEnable or
// OnDisable must call these.
class UIRaycastTarget : public Behaviour {
  PT_REFLECT(platform, UIRaycastTarget)

 public:
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // The nearest canvas among the object and its parents, or null.
  Canvas* canvas() const;
  // Whether a screen point hits this element now (flag, activity, canvas, rectangle, filters).
  virtual bool Raycast(Vec2 screenPoint);

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
