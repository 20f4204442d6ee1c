#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/TextAnchor.h"

namespace platform {

class RectTransform;

// Space kept free inside a layout group's rectangle.
struct RectOffset {
  float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  void Fields(FieldVisitor& v);
};

// Arranges the active child rectangles (except those a LayoutElement takes out) in a row
// (HorizontalLayoutGroup) or a column (VerticalLayoutGroup), from the padding inwards with
// `spacing` between them; rows start at the left, columns at the top, and reverseArrangement
// flips the order. With childControlWidth/Height the group sets the children's sizes from their
// min/preferred/flexible sizes (LayoutElement, nested groups); otherwise it keeps their sizes and
// only places them. childForceExpand gives every child a flexible share of free space.
// A group reports its own min/preferred/flexible sizes to a group it sits in.
//
// Children are placed through their anchors (top-left of the group), anchored position and size
// delta. LayoutRebuilder redoes the layout whenever what it depends on changes.
class LayoutGroup : public Behaviour, public ILayoutElement {
 public:
  RectOffset padding;
  float spacing = 0.f;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool reverseArrangement = false;

  virtual bool isVertical() const = 0;
  RectTransform* rectTransform() const;

  // The children taking part, in hierarchy order (as of the last CalculateLayoutInput).
  const std::vector<RectTransform*>& rectChildren() const { return _rectChildren; }
  void CalculateLayoutInput(int axis);
  void SetLayout(int axis);
  // A hash of everything the layout reads: own size, settings, children and their sizes.
  std::uint64_t ComputeSignature() const;

  float minSize(int axis) const override { return _min[axis]; }
  float preferredSize(int axis) const override { return _preferred[axis]; }
  float flexibleSize(int axis) const override { return _flexible[axis]; }

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class LayoutRebuilder;
  void CollectChildren();
  void ChildSizes(const RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;
  float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float AlignmentOnAxis(int axis) const;
  // Anchors the child to the group's start edge on that axis and gives it that position and size.
  void Place(RectTransform* child, int axis, float pos, float size);

  std::vector<RectTransform*> _rectChildren;
  Vec2 _min{0.f}, _preferred{0.f}, _flexible{0.f};
  std::uint64_t _signature = 0;
};

}  // namespace platform
