#pragma once
#include <array>
#include <string>

#include "platform/scene/Transform.h"

namespace platform {

class GameObject;

// An axis-aligned rectangle: corner (x, y) and size.
struct Rect {
  float x = 0.f, y = 0.f, width = 0.f, height = 0.f;

  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Half-open: the minimum edges are inside, the maximum edges outside.
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The Transform of a user-interface element: a rectangle placed relative to its parent's
// rectangle by anchors (fractions of the parent rectangle), a pivot (fraction of its own
// rectangle), an anchored position (pivot relative to the anchor point) and a size delta (size
// beyond what the anchors span). Under a screen-space Canvas, world units are screen pixels.
//
// The local position the Transform base holds follows the layout: the setters below update it
// (and the children's when the rectangle changes), and every geometry query re-syncs the chain
// up to the canvas. A position set through the Transform API moves the anchored position by
// the same amount, so tweens and SetParent(..., true) keep working on UI elements.
class RectTransform : public Transform {
  PT_REFLECT(platform, RectTransform)

 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  Vec2 anchorMin() const { return _anchorMin; }
  Vec2 anchorMax() const { return _anchorMax; }
  Vec2 pivot() const { return _pivot; }
  Vec2 anchoredPosition() const;
  Vec2 sizeDelta() const { return _sizeDelta; }
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetSizeDelta(Vec2 v);
  // Keeps the anchors and sets sizeDelta so the rectangle is `size` long on that axis.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in local space: its origin is the pivot.
  Rect rect() const;
  // World corners: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec3, 4> GetWorldCorners();
  // Bounds of the world corners in screen pixels (screen-space canvases).
  Rect ScreenRect();
  bool ContainsScreenPoint(Vec2 screenPoint);

  // Lays out this element and every descendant element from the current rectangles.
  void RefreshTree();

  void Fields(FieldVisitor& v) override;

 private:
  friend class Canvas;
  RectTransform* ParentRect() const;
  Rect CurrentParentRect() const;
  // The anchored position, counting moves made through the Transform API since the last layout:
  // a changed local position moves it by the same amount; after a reparent that kept the world
  // position, it is measured from the new parent's anchor point.
  Vec2 CurrentAnchored(const Rect& parentRect) const;
  Vec2 AnchorPoint(const Rect& parentRect) const;
  // Folds such moves into the stored anchored position.
  void Absorb(const Rect& parentRect);
  void SyncLocal(const Rect& parentRect);
  // Re-syncs the chain from the top-most rectangle (and its canvas) down to this one; returns
  // this rectangle.
  Rect SyncChain();
  Rect RectIn(Vec2 parentSize) const;
  void SyncChildren(const Rect& ownRect);

  Vec2 _anchorMin{0.5f};
  Vec2 _anchorMax{0.5f};
  Vec2 _pivot{0.5f};
  Vec2 _anchoredPosition{0.f};
  Vec2 _sizeDelta{100.f, 100.f};
  Vec3 _writtenLocal{0.f};       // the local position the layout wrote last
  Ref<Transform> _layoutParent;  // the parent at that time
  // False until the first layout: a loaded or copied element takes its place from the anchored
  // position, not from whatever local position came with the data.
  bool _laidOut = false;
};

// Creating UI objects from code (scene data lists { "type": "RectTransform", ... } among the
// components instead).
namespace UI {
// The object's RectTransform; a plain Transform is replaced by one, keeping its parent, children,
// rotation, scale and z.
RectTransform* AddRect(GameObject* go);
// A new empty object with a RectTransform, at the root of the active scene or under `parent`.
GameObject* CreateObject(std::string name, Transform* parent = nullptr);
}  // namespace UI

}  // namespace platform
