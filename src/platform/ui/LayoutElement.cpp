/*
 * Combines what the layout sources on one object say into a single minimum, preferred and flexible
 * size per axis, from which layout groups size their children. The three getters run one shared
 * search over the object's components and differ in the value they ask for; IsIgnored is a
 * separate test that keeps an object out of a group.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/data/FieldCodecs.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void LayoutElement::Fields(FieldVisitor& v) {
  v.Field("ignoreLayout", ignoreLayout);
  v.Field("minWidth", minWidth);
  v.Field("minHeight", minHeight);
  v.Field("preferredWidth", preferredWidth);
  v.Field("preferredHeight", preferredHeight);
  v.Field("flexibleWidth", flexibleWidth);
  v.Field("flexibleHeight", flexibleHeight);
  v.Field("layoutPriority", priority);
}

namespace {

bool Counts(const Component* c) {
  auto* b = dynamic_cast<const Behaviour*>(c);
  return !b || b->isActiveAndEnabled();
}

template <class Get>
float Property(const RectTransform* rt, Get get) {
  if (!rt) return 0.f;
  float best = 0.f;
  int bestPriority = -1000000;
  for (const auto& c : rt->gameObject()->components()) {
    auto* e = dynamic_cast<const ILayoutElement*>(c.get());
    if (!e || !Counts(c.get())) continue;
    const float value = get(*e);
    // Skipped before its priority is looked at, so a LayoutElement of priority 1 holding -1 leaves
    // the choice to a group of priority 0 that says 120.
    if (value < 0.f) continue;
    const int p = e->layoutPriority();
    if (p > bestPriority) {
      bestPriority = p;
      best = value;
    } else if (p == bestPriority && value > best) {
      best = value;
    }
  }
  return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) {
  return Property(rt, [axis](const ILayoutElement& e) { return e.minSize(axis); });
}

float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
  // A minimum of 80 with a preferred size of 50 gives 80; LayoutGroup::SetLayout relies on min <=
  // preferred when it interpolates between them.
  return std::max(GetMinSize(rt, axis),
                  Property(rt, [axis](const ILayoutElement& e) { return e.preferredSize(axis); }));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) {
  return Property(rt, [axis](const ILayoutElement& e) { return e.flexibleSize(axis); });
}

bool LayoutUtility::IsIgnored(const RectTransform* rt) {
  if (!rt) return true;
  for (const auto& c : rt->gameObject()->components()) {
    auto* e = dynamic_cast<const LayoutElement*>(c.get());
    if (e && e->ignoreLayout && e->isActiveAndEnabled()) return true;
  }
  return false;
}

}  // namespace platform
