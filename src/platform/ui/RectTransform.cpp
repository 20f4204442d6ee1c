/*
 * Turns anchors, pivot, anchored position and size delta into the local position held by the
 * Transform base, and folds moves made on that base back into the anchored position. Sizes flow
 * from parent to child, so a sync climbs to the top-most rectangle first and then works down.
 * _writtenLocal and _layoutParent record the last layout; comparing them with the current state
 * reveals outside moves, so code that writes the local position has to keep them up to date.
 */
#include "platform/ui/RectTransform.h"

#include "platform/data/FieldCodecs.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace platform {

void RectTransform::Fields(FieldVisitor& v) {
  // In data the anchored position places the element; the local position the base lists is
  // recomputed from it at the next layout (so a loaded or copied position never counts twice).
  Absorb(CurrentParentRect());
  // Has to follow Absorb: once this is false, CurrentAnchored returns the stored value and a
  // pending Transform move would be lost.
  _laidOut = false;
  NoteHierarchyChange();  // laid out again at the next layout pass
  Transform::Fields(v);
  v.Field("anchorMin", _anchorMin);
  v.Field("anchorMax", _anchorMax);
  v.Field("pivot", _pivot);
  v.Field("anchoredPosition", _anchoredPosition);
  v.Field("sizeDelta", _sizeDelta);
}

Vec2 RectTransform::anchoredPosition() const { return CurrentAnchored(CurrentParentRect()); }

void RectTransform::SetAnchorMin(Vec2 v) {
  _anchorMin = v;
  RefreshTree();
}
void RectTransform::SetAnchorMax(Vec2 v) {
  _anchorMax = v;
  RefreshTree();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  _anchorMin = min;
  _anchorMax = max;
  RefreshTree();
}
void RectTransform::SetPivot(Vec2 v) {
  _pivot = v;
  RefreshTree();
}
void RectTransform::SetSizeDelta(Vec2 v) {
  _sizeDelta = v;
  RefreshTree();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  // With _writtenLocal equal to the present local position, the next Absorb finds no move to add.
  // Otherwise an element tweened by 5 and then set to 30 would end up at 35.
  _anchoredPosition = v;
  // The new value replaces any move made through the Transform API.
  _writtenLocal = localPosition();
  _layoutParent = parent();
  SyncChain();  // children are placed relative to this rectangle: unchanged
}

// Solves RectIn for the size delta. With a parent 800 wide, anchors at 0.25 and 0.75 and a size of
// 500, the anchors span 400 and the delta becomes 100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const RectTransform* p = ParentRect();
  const Vec2 parentSize = p ? p->rect().size() : Vec2(0.f);
  const int i = static_cast<int>(axis);
  Vec2 delta = _sizeDelta;
  delta[i] = size - parentSize[i] * (_anchorMax[i] - _anchorMin[i]);
  SetSizeDelta(delta);
}

RectTransform* RectTransform::ParentRect() const { return dynamic_cast<RectTransform*>(parent()); }

// The pivot is the origin, so the corner is negative for pivots above 0. A 200 x 100 parent,
// full-stretch anchors, delta (-20, -20) and a centred pivot give corner (-90, -40) and size 180 x
// 80.
Rect RectTransform::RectIn(Vec2 parentSize) const {
  const Vec2 size = parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
  return Rect{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

// Recurses through parent sizes alone, so it needs no synced positions. Under a parent that has no
// RectTransform, the size is just the size delta.
Rect RectTransform::rect() const {
  const RectTransform* p = ParentRect();
  return RectIn(p ? p->rect().size() : Vec2(0.f));
}

Rect RectTransform::CurrentParentRect() const {
  const RectTransform* p = ParentRect();
  return p ? p->rect() : Rect{};
}

// The pivot picks a point between the two anchors. For a parent spanning -100 to 100, anchors 0
// and 1 and a pivot of 0.25, that point is -50.
Vec2 RectTransform::AnchorPoint(const Rect& parentRect) const {
  return parentRect.min() + parentRect.size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

Vec2 RectTransform::CurrentAnchored(const Rect& parentRect) const {
  if (!_laidOut) return _anchoredPosition;
  const Vec3 local = localPosition();
  if (parent() != _layoutParent.Get()) {
    // Reparented: a kept world position shows as a changed local position; otherwise the
    // element keeps its anchored position under the new parent.
    return local != _writtenLocal ? Vec2(local) - AnchorPoint(parentRect) : _anchoredPosition;
  }
  return _anchoredPosition + Vec2(local - _writtenLocal);
}

void RectTransform::Absorb(const Rect& parentRect) {
  _anchoredPosition = CurrentAnchored(parentRect);
  _writtenLocal = localPosition();
  _layoutParent = parent();
}

// Absorb comes first because the write below would otherwise erase a move made since the last
// layout. The local z is kept, as layout works in x and y only.
void RectTransform::SyncLocal(const Rect& parentRect) {
  Absorb(parentRect);
  const Vec3 local(AnchorPoint(parentRect) + _anchoredPosition, localPosition().z);
  SetLocalPosition(local);
  _writtenLocal = local;
  _laidOut = true;
}

// Ancestors sync before this element because its anchor point depends on their rectangle. A canvas
// that drives its own rectangle ends the climb, and its size is then its size delta.
Rect RectTransform::SyncChain() {
  if (auto* canvas = gameObject()->GetComponent<Canvas>(); canvas && canvas->DriveRect()) return RectIn(Vec2(0.f));
  RectTransform* p = ParentRect();
  const Rect parentRect = p ? p->SyncChain() : Rect{};
  SyncLocal(parentRect);
  return RectIn(parentRect.size());
}

void RectTransform::SyncChildren(const Rect& ownRect) {
  for (Transform* child : children()) {
    auto* rt = dynamic_cast<RectTransform*>(child);
    // A child without a RectTransform ends the descent: rectangles further below it are not laid
    // out from here.
    if (!rt) continue;
    rt->SyncLocal(ownRect);
    rt->SyncChildren(rt->RectIn(ownRect.size()));
  }
}

void RectTransform::RefreshTree() { SyncChildren(SyncChain()); }

std::array<Vec3, 4> RectTransform::GetWorldCorners() {
  // Syncing precedes reading the matrix, which is built from the local positions the sync may
  // change.
  const Rect r = SyncChain();
  const Mat4 m = localToWorldMatrix();
  auto world = [&m](float x, float y) { return Vec3(m * Vec4(x, y, 0.f, 1.f)); };
  return {world(r.x, r.y), world(r.x, r.y + r.height), world(r.x + r.width, r.y + r.height), world(r.x + r.width, r.y)};
}

// Takes the extremes of all four corners, so a rotated element gets its enclosing box: a 100 x 100
// square turned by 45 degrees yields about 141 x 141.
Rect RectTransform::ScreenRect() {
  const auto corners = GetWorldCorners();
  Vec2 lo(corners[0]), hi(corners[0]);
  for (const Vec3& c : corners) {
    lo = glm::min(lo, Vec2(c));
    hi = glm::max(hi, Vec2(c));
  }
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) {
  const Rect r = SyncChain();
  // Testing in local space keeps the answer exact for rotated or scaled elements, where ScreenRect
  // would accept points outside the shape.
  const Vec4 local = worldToLocalMatrix() * Vec4(screenPoint, 0.f, 1.f);
  return r.Contains(Vec2(local));
}

// ---------------------------------------------------------------- UI objects from code

RectTransform* UI::AddRect(GameObject* go) {
  if (!go) return nullptr;
  if (auto* existing = dynamic_cast<RectTransform*>(go->transform())) return existing;
  auto* rt = go->AddComponent<RectTransform>();  // takes the plain Transform's place
  rt->RefreshTree();
  return rt;
}

GameObject* UI::CreateObject(std::string name, Transform* parent) {
  GameObject* go = Engine::Current().CreateGameObject(std::move(name), parent);
  AddRect(go);
  return go;
}

}  // namespace platform
