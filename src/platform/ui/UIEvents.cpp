/*
 * Tests whether a screen point hits a UI element and keeps the element registered with the
 * EventSystem while it is enabled. Raycast rejects on its own flag, canvas and rectangle first,
 * and only then asks the filters from the element up to the root.
 */
#include "platform/ui/UIEvents.h"

#include "platform/data/TypeRegistry.h"
#include "platform/input/EventSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void UIRaycastTarget::Fields(FieldVisitor& v) { v.Field("raycastTarget", raycastTarget); }

RectTransform* UIRaycastTarget::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* UIRaycastTarget::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

bool UIRaycastTarget::Raycast(Vec2 screenPoint) {
  if (!raycastTarget || !isActiveAndEnabled()) return false;
  RectTransform* rt = rectTransform();
  Canvas* c = canvas();
  if (!rt || !c || !c->isActiveAndEnabled() || !c->isScreenSpace()) return false;
  if (!rt->ContainsScreenPoint(screenPoint)) return false;
  for (const Transform* t = transform(); t; t = t->parent()) {
    bool stop = false;
    for (const auto& component : t->gameObject()->components()) {
      auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(component.get());
      if (!filter) continue;
      // A disabled filter has no say; a filter that is not a Behaviour is always asked.
      if (auto* b = dynamic_cast<const Behaviour*>(component.get()); b && !b->isActiveAndEnabled()) continue;
      if (!filter->IsRaycastLocationValid(screenPoint)) return false;
      stop = stop || filter->IgnoresParentFilters();
    }
    // Checked after the inner loop, so the other filters on the same object can still veto.
    if (stop) break;
  }
  return true;
}

void UIRaycastTarget::OnEnable() { EventSystem::Of(Engine::Current()).RegisterTarget(this); }

void UIRaycastTarget::OnDisable() {
  // The service may be absent here, and then there is nothing to unregister from.
  if (auto* events = Engine::Current().FindService<EventSystem>()) events->UnregisterTarget(this);
}

}  // namespace platform
