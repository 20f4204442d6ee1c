#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/CallbackList.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UIEvents.h"

namespace platform {

class CanvasGroup;
class PageIndicator;
class RectTransform;

// A paged view: its own rectangle is the viewport, `content` (default: the first child) holds
// the pages, one per active child, each sized to the viewport and placed side by side (left to
// right, or top to bottom when vertical). Dragging moves the content with the pointer (at half
// rate past the first and last pages); on release it snaps (snapDuration, OutCubic, unscaled
// time) to the nearest page, or to the next or previous one when the drag covered at least
// swipeDistanceThreshold of a page or went faster than swipeVelocityThreshold (viewport units per
// second). onPageChanged runs with the new page as soon as the target page changes.
//
// The view drives the rectangles of its content and pages. Pages entirely out of view are
// hidden (a CanvasGroup it adds: alpha 0, no raycasts) while it rests, since the UI is not
// clipped to the viewport; pages with a CanvasGroup of their own are left alone.
class ScrollSnap : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  PT_REFLECT(platform, ScrollSnap)

 public:
  enum class Direction { Horizontal = 0, Vertical = 1 };

  Ref<RectTransform> content;
  Direction direction = Direction::Horizontal;
  int startingPage = 0;
  float snapDuration = 0.25f;
  float swipeDistanceThreshold = 0.25f;  // fraction of a page
  float swipeVelocityThreshold = 1000.f;
  bool hideOffscreenPages = true;
  Ref<PageIndicator> pageIndicator;
  CallbackList<int> onPageChanged;

  int CurrentPage() const { return _current; }
  int PageCount();
  // Clamped to the pages there are; animate = false jumps at once.
  void GoToPage(int page, bool animate);
  void GoToPage(int page) { GoToPage(page, true); }
  void NextPage() { GoToPage(_current + 1, true); }
  void PreviousPage() { GoToPage(_current - 1, true); }
  bool isDragging() const { return _dragging; }
  bool isSnapping() const { return _snap.IsActive(); }
  // Where the content is, in pages (1.5 is halfway between the second and third page).
  float PagePosition();
  // Re-reads the pages and places them (done every frame when they change).
  void Refresh();

  void Fields(FieldVisitor& v) override;
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 private:
  RectTransform* Viewport() const;
  RectTransform* Content();
  int Axis() const { return direction == Direction::Horizontal ? 0 : 1; }
  float PageSize() const;
  // The content's anchored position showing page position p.
  float OffsetFor(float pagePosition) const;
  void SetOffset(float offset);
  void EnsureLayout();
  void CollectPages();
  void SnapTo(int page, bool animate);
  void SetCurrent(int page);
  void ShowPages(bool all);

  int _current = 0;
  bool _positioned = false;  // a page was chosen before Start
  bool _dragging = false;
  float _pointerStart = 0.f;  // pointer along the axis at the press, viewport units
  float _offsetStart = 0.f;
  float _pageStart = 0.f;
  int _pageAtDragStart = 0;
  float _timeStart = 0.f;
  Tween _snap;
  std::vector<RectTransform*> _pages;  // scratch, valid within one call
  std::uint64_t _layoutKey = 0;
  std::vector<Ref<CanvasGroup>> _hiders;  // groups this view added to pages
};

}  // namespace platform
