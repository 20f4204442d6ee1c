/*
 * Sizes and places the children of a row or column in two steps per axis. CalculateLayoutInput
 * sums up what the children need into _min, _preferred and _flexible; SetLayout then shares out
 * the group's real size from those totals and hands each child to Place. The horizontal input step
 * must come first, since it refills the child list that the other steps use. ComputeSignature
 * hashes the inputs so that LayoutRebuilder can tell when to run these steps again.
 */
#include "platform/ui/LayoutGroup.h"

#include <bit>

#include "platform/data/FieldCodecs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void RectOffset::Fields(FieldVisitor& v) {
  v.Field("left", left);
  v.Field("right", right);
  v.Field("top", top);
  v.Field("bottom", bottom);
}

void LayoutGroup::Fields(FieldVisitor& v) {
  v.Field("padding", padding);
  v.Field("spacing", spacing);
  v.Field("childAlignment", childAlignment);
  v.Field("childControlWidth", childControlWidth);
  v.Field("childControlHeight", childControlHeight);
  v.Field("childForceExpandWidth", childForceExpandWidth);
  v.Field("childForceExpandHeight", childForceExpandHeight);
  v.Field("reverseArrangement", reverseArrangement);
}

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void LayoutGroup::OnEnable() {
  // ComputeSignature does not return 0 for a group with a RectTransform, so the stored 0 cannot
  // match.
  _signature = 0;  // lay out at the next check
  LayoutRebuilder::Of(Engine::Current()).Register(this);
}

void LayoutGroup::OnDisable() {
  if (auto* rebuilder = Engine::Current().FindService<LayoutRebuilder>()) rebuilder->Unregister(this);
}

void LayoutGroup::CollectChildren() {
  _rectChildren.clear();
  for (Transform* child : transform()->children()) {
    auto* rt = dynamic_cast<RectTransform*>(child);
    // These tests must agree with `counted` in ComputeSignature; if the two drift apart, a change
    // in who takes part can go unnoticed.
    if (!rt || !rt->gameObject()->activeInHierarchy() || rt->gameObject()->isDestroying()) continue;
    if (LayoutUtility::IsIgnored(rt)) continue;
    _rectChildren.push_back(rt);
  }
}

void LayoutGroup::ChildSizes(const RectTransform* child, int axis, float& min, float& preferred,
                             float& flexible) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  if (!control) {
    min = preferred = child->rect().size()[axis];
    flexible = 0.f;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Applies to uncontrolled children too: their slot grows while they keep their own size.
  if (expand) flexible = std::max(flexible, 1.f);
}

void LayoutGroup::CalculateLayoutInput(int axis) {
  if (axis == 0) CollectChildren();
  const float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
  // True for the axis across the arrangement: vertical for a row, horizontal for a column. There
  // the largest child decides; along the arrangement the sizes add up.
  const bool alongOtherAxis = isVertical() != (axis == 1);
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.f;
  for (const RectTransform* child : _rectChildren) {
    float min, preferred, flexible;
    ChildSizes(child, axis, min, preferred, flexible);
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  if (!alongOtherAxis && !_rectChildren.empty()) {
    // Each child added a gap, which is one too many. Children of 100 and 50 with spacing 10 and
    // padding 5 + 5 need 10 + 110 + 60 - 10 = 170.
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  _min[axis] = totalMin;
  _preferred[axis] = std::max(totalMin, totalPreferred);
  _flexible[axis] = totalFlexible;
}

// The alignment number counts three columns per row and gives 0, 0.5 or 1 on each axis: 5 is
// column 2 of row 1, so 1 across and 0.5 down.
float LayoutGroup::AlignmentOnAxis(int axis) const {
  const int a = static_cast<int>(childAlignment);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Puts the free space before the content according to the alignment. Width 200, padding 10 + 10
// and content 100 leave 80; centred, the content starts at 10 + 40 = 50. Content that is too big
// makes the surplus negative, which pulls a centred or end-aligned start back.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
  const float available = rectTransform()->rect().size()[axis];
  const float surplus = available - required;
  return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::Place(RectTransform* child, int axis, float pos, float size) {
  // Anchored at the group's left edge (horizontal) or top edge (vertical).
  const float edge = axis == 0 ? 0.f : 1.f;
  Vec2 anchorMin = child->anchorMin(), anchorMax = child->anchorMax();
  anchorMin[axis] = anchorMax[axis] = edge;
  if (anchorMin != child->anchorMin() || anchorMax != child->anchorMax()) child->SetAnchors(anchorMin, anchorMax);
  Vec2 delta = child->sizeDelta();
  if (delta[axis] != size) {
    delta[axis] = size;
    child->SetSizeDelta(delta);
  }
  const float pivot = child->pivot()[axis];
  Vec2 anchored = child->anchoredPosition();
  // pos runs rightwards or downwards from the edge while anchored y grows upwards, hence the minus
  // signs. With pos 20, size 40 and pivot 0.5 this gives 40 on x and -40 on y.
  anchored[axis] = axis == 0 ? pos + size * pivot : -pos - size * (1.f - pivot);
  if (anchored != child->anchoredPosition()) child->SetAnchoredPosition(anchored);
}

void LayoutGroup::SetLayout(int axis) {
  RectTransform* own = rectTransform();
  if (!own) return;
  const float size = own->rect().size()[axis];
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool alongOtherAxis = isVertical() != (axis == 1);
  const float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
  const float innerSize = size - combinedPadding;
  const float alignment = AlignmentOnAxis(axis);
  const std::size_t n = _rectChildren.size();

  if (alongOtherAxis) {
    for (RectTransform* child : _rectChildren) {
      float min, preferred, flexible;
      ChildSizes(child, axis, min, preferred, flexible);
      // With inner size 100, minimum 20 and preferred 60 the slot is 60, or 100 once the child is
      // flexible. A minimum above the inner size wins and the child overflows.
      const float required = Clamp(innerSize, min, flexible > 0.f ? size : preferred);
      const float start = StartOffset(axis, required);
      if (control) {
        Place(child, axis, start, required);
      } else {
        const float current = child->rect().size()[axis];
        Place(child, axis, start + (required - current) * alignment, current);
      }
    }
    return;
  }

  float pos = axis == 0 ? padding.left : padding.top;
  float flexibleMultiplier = 0.f;
  const float surplus = size - _preferred[axis];
  if (surplus > 0.f) {
    // Without flexible children the whole block moves by the alignment. Otherwise the surplus is
    // shared: size 300 for a preferred 200 and a flexible total of 2 gives 50 per unit.
    if (_flexible[axis] == 0.f)
      pos = StartOffset(axis, _preferred[axis] - combinedPadding);
    else if (_flexible[axis] > 0.f)
      flexibleMultiplier = surplus / _flexible[axis];
  }
  float minMaxLerp = 0.f;
  // Between the totals all children grow in step: size 150 with minimum 100 and preferred 200 puts
  // each halfway. Equal totals would divide by zero, and there the minimum already is the
  // preferred size.
  if (_min[axis] != _preferred[axis]) minMaxLerp = Clamp01((size - _min[axis]) / (_preferred[axis] - _min[axis]));

  for (std::size_t k = 0; k < n; ++k) {
    RectTransform* child = _rectChildren[reverseArrangement ? n - 1 - k : k];
    float min, preferred, flexible;
    ChildSizes(child, axis, min, preferred, flexible);
    const float childSize = LerpUnclamped(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
    if (control) {
      Place(child, axis, pos, childSize);
    } else {
      const float current = child->rect().size()[axis];
      // The child is aligned inside its slot: 60 wide in a slot of 100, centred, it moves in by
      // 20.
      Place(child, axis, pos + (childSize - current) * alignment, current);
    }
    pos += childSize + spacing;
  }
}

namespace {
struct Hasher {
  std::uint64_t h = 1469598103934665603ull;
  // Mixes in one byte at a time, as FNV-1a does, so the order of the values matters and swapped
  // children change the hash.
  void Add(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      h ^= (v >> (i * 8)) & 0xffu;
      h *= 1099511628211ull;
    }
  }
  void Add(float f) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(f))); }
  void Add(Vec2 v) {
    Add(v.x);
    Add(v.y);
  }
};
}  // namespace

std::uint64_t LayoutGroup::ComputeSignature() const {
  Hasher h;
  const RectTransform* own = rectTransform();
  if (!own) return 0;
  h.Add(own->rect().size());
  h.Add(padding.left);
  h.Add(padding.right);
  h.Add(padding.top);
  h.Add(padding.bottom);
  h.Add(spacing);
  h.Add(static_cast<std::uint64_t>(childAlignment));
  h.Add(static_cast<std::uint64_t>(childControlWidth | childControlHeight << 1 | childForceExpandWidth << 2 |
                                   childForceExpandHeight << 3 | reverseArrangement << 4 | isVertical() << 5));
  for (const Transform* child : transform()->children()) {
    const auto* rt = dynamic_cast<const RectTransform*>(child);
    if (!rt) continue;
    h.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(rt->GetInstanceID())));
    const bool counted =
        rt->gameObject()->activeInHierarchy() && !rt->gameObject()->isDestroying() && !LayoutUtility::IsIgnored(rt);
    // Hashed for children left out as well, so one that joins or leaves the arrangement changes
    // the result.
    h.Add(static_cast<std::uint64_t>(counted));
    if (!counted) continue;
    h.Add(rt->rect().size());
    h.Add(rt->pivot());
    for (int axis = 0; axis < 2; ++axis) {
      h.Add(LayoutUtility::GetMinSize(rt, axis));
      h.Add(LayoutUtility::GetPreferredSize(rt, axis));
      h.Add(LayoutUtility::GetFlexibleSize(rt, axis));
    }
  }
  return h.h == 0 ? 1 : h.h;
}

}  // namespace platform
