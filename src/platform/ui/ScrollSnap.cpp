/*
 * Lays out pages in a row or column and moves their common content so that one page fills the
 * viewport. EnsureLayout runs every frame but does its work only when the viewport size, direction
 * or page list changes. Dragging writes the content offset directly; releasing it or calling
 * GoToPage first settles _current through SetCurrent and then starts the tween in SnapTo.
 * _dragging and _snap tell the layout who owns the offset at the moment. _pages is refilled by
 * CollectPages and must not be relied on across calls that may refill it.
 */
#include "platform/ui/ScrollSnap.h"

#include <bit>
#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/scene/RefCodec.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PageIndicator.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {
// A fast flick still has to move the content this fraction of a page to count as a swipe.
constexpr float kMinSwipeFraction = 0.05f;
}  // namespace

void ScrollSnap::Fields(FieldVisitor& v) {
  v.Field("content", content);
  v.Field("direction", direction);
  v.Field("startingPage", startingPage);
  v.FieldNotNegative("snapDuration", snapDuration);
  v.Field("swipeDistanceThreshold", swipeDistanceThreshold);
  v.Field("swipeVelocityThreshold", swipeVelocityThreshold);
  v.Field("hideOffscreenPages", hideOffscreenPages);
  v.Field("pageIndicator", pageIndicator);
  v.Field("onPageChanged", onPageChanged);
}

RectTransform* ScrollSnap::Viewport() const { return dynamic_cast<RectTransform*>(transform()); }

// When content is empty, the first child with a RectTransform is stored in it, so later calls keep
// that choice even if the children are reordered.
RectTransform* ScrollSnap::Content() {
  if (!content) {
    for (Transform* child : transform()->children()) {
      if (auto* rt = dynamic_cast<RectTransform*>(child)) {
        content = rt;
        break;
      }
    }
  }
  return content.Get();
}

float ScrollSnap::PageSize() const {
  RectTransform* viewport = Viewport();
  return viewport ? viewport->rect().size()[Axis()] : 0.f;
}

// Pages extend right or down, so the content moves the opposite way. With 300-unit pages, page 2
// needs an offset of -600 horizontally and +600 vertically.
float ScrollSnap::OffsetFor(float pagePosition) const {
  const float size = PageSize();
  return direction == Direction::Horizontal ? -pagePosition * size : pagePosition * size;
}

float ScrollSnap::PagePosition() {
  RectTransform* c = Content();
  const float size = PageSize();
  // Without a usable page size the division is impossible, so the content counts as resting on the
  // current page.
  if (!c || size <= 0.f) return static_cast<float>(_current);
  const float offset = c->anchoredPosition()[Axis()];
  return direction == Direction::Horizontal ? -offset / size : offset / size;
}

void ScrollSnap::SetOffset(float offset) {
  RectTransform* c = Content();
  if (!c) return;
  Vec2 at = c->anchoredPosition();
  at[Axis()] = offset;
  if (at != c->anchoredPosition()) c->SetAnchoredPosition(at);
}

int ScrollSnap::PageCount() {
  CollectPages();
  return static_cast<int>(_pages.size());
}

// A page's number is its index in this list, so deactivating a child shifts the numbers of the
// pages after it.
void ScrollSnap::CollectPages() {
  _pages.clear();
  RectTransform* c = Content();
  if (!c) return;
  for (Transform* child : c->children()) {
    auto* rt = dynamic_cast<RectTransform*>(child);
    if (rt && rt->gameObject()->activeSelf() && !rt->gameObject()->isDestroying()) _pages.push_back(rt);
  }
}

void ScrollSnap::EnsureLayout() {
  RectTransform* viewport = Viewport();
  RectTransform* c = Content();
  if (!viewport || !c) return;
  CollectPages();
  // The hash depends on order, so swapping two pages triggers a layout as surely as adding one. A
  // page that is merely moved does not change the key and stays where it was put until the next
  // layout.
  std::uint64_t key = 1469598103934665603ull;
  auto mix = [&key](std::uint64_t v) { key = (key ^ v) * 1099511628211ull; };
  mix(std::bit_cast<std::uint32_t>(viewport->rect().width));
  mix(std::bit_cast<std::uint32_t>(viewport->rect().height));
  mix(static_cast<std::uint64_t>(direction));
  for (RectTransform* page : _pages) mix(static_cast<std::uint32_t>(page->GetInstanceID()));
  if (key == _layoutKey) return;
  // Stored before the work below because SetCurrent runs onPageChanged; a handler that calls
  // GoToPage then finds the key matching and does not lay out again.
  _layoutKey = key;

  if (c->anchorMin() != Vec2(0.f) || c->anchorMax() != Vec2(1.f)) c->SetAnchors(Vec2(0.f), Vec2(1.f));
  if (c->sizeDelta() != Vec2(0.f)) c->SetSizeDelta(Vec2(0.f));
  const Vec2 size = viewport->rect().size();
  for (std::size_t i = 0; i < _pages.size(); ++i) {
    RectTransform* page = _pages[i];
    if (page->anchorMin() != Vec2(0.f) || page->anchorMax() != Vec2(1.f)) page->SetAnchors(Vec2(0.f), Vec2(1.f));
    if (page->sizeDelta() != Vec2(0.f)) page->SetSizeDelta(Vec2(0.f));
    // Pages stretch over the content, so a position of 0 fills it and each further page is shifted
    // by one viewport. At 300 wide, page 2 sits at 600, which OffsetFor(2) cancels with -600.
    const float k = static_cast<float>(i);
    const Vec2 at = direction == Direction::Horizontal ? Vec2(k * size.x, 0.f) : Vec2(0.f, -k * size.y);
    if (page->anchoredPosition() != at) page->SetAnchoredPosition(at);
  }

  const int count = static_cast<int>(_pages.size());
  if (PageIndicator* indicator = pageIndicator.Get()) indicator->SetPageCount(count);
  // If five pages shrink to three while page 4 is current, the view moves to page 2 and reports
  // it.
  if (count > 0 && _current >= count) SetCurrent(count - 1);
  if (PageIndicator* indicator = pageIndicator.Get()) indicator->SetCurrentPage(_current);
  // A running drag or snap owns the offset; writing it here would make the content jump.
  if (!_dragging && !_snap.IsActive()) SetOffset(OffsetFor(static_cast<float>(_current)));
  ShowPages(_dragging || _snap.IsActive());
}

// Clearing the key forces a layout even when size, direction and pages are unchanged, which puts
// back pages that were moved.
void ScrollSnap::Refresh() {
  _layoutKey = 0;
  EnsureLayout();
}

// _current changes before anyone is told, so a handler that asks for CurrentPage gets the new
// page. Choosing the same page again notifies nobody.
void ScrollSnap::SetCurrent(int page) {
  if (page == _current) return;
  _current = page;
  if (PageIndicator* indicator = pageIndicator.Get()) indicator->SetCurrentPage(page);
  onPageChanged.Invoke(page);
}

void ScrollSnap::GoToPage(int page, bool animate) {
  EnsureLayout();
  const int count = static_cast<int>(_pages.size());
  if (count == 0) return;
  page = std::clamp(page, 0, count - 1);
  // Keeps Start from replacing this choice with startingPage when the call comes before it.
  _positioned = true;
  SetCurrent(page);
  SnapTo(page, animate);
}

void ScrollSnap::SnapTo(int page, bool animate) {
  _snap.Kill();
  const float target = OffsetFor(static_cast<float>(page));
  RectTransform* c = Content();
  if (!c) return;
  // An inactive or disabled view goes straight to the target instead of starting a tween.
  if (!animate || snapDuration <= 0.f || !isActiveAndEnabled()) {
    SetOffset(target);
    ShowPages(false);
    return;
  }
  // Neighbouring pages have to be visible while they slide through the viewport; the completion
  // callback hides them again.
  ShowPages(true);
  // The tween can outlive the content or the view, so its callbacks hold Refs and test them rather
  // than keeping raw pointers.
  Ref<RectTransform> ref(c);
  Ref<ScrollSnap> self(this);
  const int axis = Axis();
  _snap = Tween::To([ref, axis] { return ref ? ref->anchoredPosition()[axis] : 0.f; },
                    [ref, axis](float v) {
                      if (!ref) return;
                      Vec2 at = ref->anchoredPosition();
                      at[axis] = v;
                      ref->SetAnchoredPosition(at);
                    },
                    target, snapDuration)
              .SetEase(Ease::OutCubic)
              .SetUpdate(UpdateMode::Normal, true)
              .SetTarget(c)
              .OnComplete([self] {
                if (self) self->ShowPages(false);
              });
}

void ScrollSnap::ShowPages(bool all) {
  CollectPages();
  for (std::size_t i = 0; i < _pages.size(); ++i) {
    GameObject* page = _pages[i]->gameObject();
    const bool visible = all || !hideOffscreenPages || static_cast<int>(i) == _current;
    CanvasGroup* group = page->GetComponent<CanvasGroup>();
    bool ours = false;
    for (const auto& h : _hiders) ours = ours || (group && h.Get() == group);
    // Only groups recorded in _hiders are written to, so a page's own alpha and interaction
    // settings survive.
    if (group && !ours) continue;  // the page's own group: not ours to change
    if (!group) {
      // A page that has never been hidden needs no group, so one is added only on first hiding.
      if (visible) continue;
      group = page->AddComponent<CanvasGroup>();
      _hiders.emplace_back(group);
    }
    group->alpha = visible ? 1.f : 0.f;
    group->blocksRaycasts = visible;
    group->interactable = visible;
  }
  std::erase_if(_hiders, [](const Ref<CanvasGroup>& h) { return !h; });
}

void ScrollSnap::Start() {
  EnsureLayout();
  if (_positioned) return;
  const int count = static_cast<int>(_pages.size());
  // Assigned directly rather than through SetCurrent, so the starting page does not run
  // onPageChanged.
  _current = count > 0 ? std::clamp(startingPage, 0, count - 1) : 0;
  if (PageIndicator* indicator = pageIndicator.Get()) indicator->SetCurrentPage(_current);
  SetOffset(OffsetFor(static_cast<float>(_current)));
  ShowPages(false);
}

void ScrollSnap::LateUpdate() { EnsureLayout(); }

void ScrollSnap::OnDisable() {
  // Drag events that still arrive after this are ignored, since OnDrag and OnEndDrag check the
  // flag first.
  _dragging = false;
  if (Engine::Current().isQuitting())
    _snap.Kill();
  else
    _snap.Kill(true);  // lands on the page it was going to
}

namespace {
// Where a screen point lies along one axis of `rt`, in its own units from its start edge.
float Along(RectTransform* rt, int axis, Vec2 screenPoint) {
  const auto c = rt->GetWorldCorners();
  const Vec2 origin(c[0]);
  const Vec2 edge = axis == 0 ? Vec2(c[3]) - origin : Vec2(c[1]) - origin;
  const float length2 = glm::dot(edge, edge);
  if (length2 <= 0.f) return 0.f;
  return glm::dot(screenPoint - origin, edge) / length2 * rt->rect().size()[axis];
}
}  // namespace

void ScrollSnap::OnBeginDrag(PointerEventData& eventData) {
  if (!isActiveAndEnabled() || eventData.button != InputButton::Left || !Viewport() || !Content()) return;
  EnsureLayout();
  // Killed before the offset is read, so a drag can catch the content in mid-snap and carry on
  // from there. _pageStart may then be fractional, while _pageAtDragStart is the whole page being
  // snapped to.
  _snap.Kill();
  _dragging = true;
  _pointerStart = Along(Viewport(), Axis(), eventData.pressPosition);
  _offsetStart = Content()->anchoredPosition()[Axis()];
  _pageStart = PagePosition();
  _pageAtDragStart = _current;
  _timeStart = Time::unscaledTime();
  ShowPages(true);
}

void ScrollSnap::OnDrag(PointerEventData& eventData) {
  if (!_dragging || !Viewport() || !Content()) return;
  CollectPages();
  const float last = OffsetFor(static_cast<float>(std::max<int>(static_cast<int>(_pages.size()) - 1, 0)));
  // Three horizontal pages of 300 give a range of -600 to 0, and vertical ones 0 to 600.
  const float lo = std::min(0.f, last), hi = std::max(0.f, last);
  // Computed from the start values each time instead of accumulated, so the damping does not build
  // up: an offset of 100 past a limit of 0 shows as 50 however many events led there.
  float offset = _offsetStart + Along(Viewport(), Axis(), eventData.position) - _pointerStart;
  // Past the first or last page the content follows at half the pointer's pace.
  if (offset > hi) offset = hi + (offset - hi) * 0.5f;
  if (offset < lo) offset = lo + (offset - lo) * 0.5f;
  SetOffset(offset);
}

void ScrollSnap::OnEndDrag(PointerEventData& eventData) {
  if (!_dragging) return;
  // Applies the release position, and has to run while _dragging is still set because OnDrag
  // returns without it.
  OnDrag(eventData);
  _dragging = false;
  const int count = PageCount();
  if (count == 0) return;
  const float position = PagePosition();
  const float moved = position - _pageStart;
  // The lower limit of a millisecond avoids dividing by zero when press and release share a frame.
  const float elapsed = std::max(Time::unscaledTime() - _timeStart, 1e-3f);
  const float speed = std::abs(moved) * PageSize() / elapsed;
  int target = std::clamp(static_cast<int>(std::lround(position)), 0, count - 1);
  // The thresholds matter only when rounding leads back to the starting page. From page 1, a drag
  // to 1.3 rounds to 1, but 0.3 exceeds the default 0.25 and turns to page 2. A move of 0.2 on
  // 300-unit pages in 0.05 seconds is 1200 units per second and turns as well.
  if (target == _pageAtDragStart && moved != 0.f) {
    const bool far = std::abs(moved) >= swipeDistanceThreshold;
    const bool fast = speed >= swipeVelocityThreshold && std::abs(moved) >= kMinSwipeFraction;
    if (far || fast) target = std::clamp(_pageAtDragStart + (moved > 0.f ? 1 : -1), 0, count - 1);
  }
  SetCurrent(target);
  SnapTo(target, true);
}

}  // namespace platform
