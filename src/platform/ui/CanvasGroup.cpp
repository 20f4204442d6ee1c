/*
 * Answers how visible and how usable an object is by walking up its parents and combining the
 * enabled canvas groups on the way. Both static queries share that walk and start from full alpha
 * and allowed, so a null object or one without groups is unrestricted.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/data/FieldCodecs.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"

namespace platform {

void CanvasGroup::Fields(FieldVisitor& v) {
  v.Field("alpha", alpha);
  v.Field("interactable", interactable);
  v.Field("blocksRaycasts", blocksRaycasts);
  v.Field("ignoreParentGroups", ignoreParentGroups);
}

namespace {
// Calls f(group) for the enabled groups from `go` upwards; f returns false to stop.
template <class F>
void ForEachGroup(const GameObject* go, F&& f) {
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    for (const auto& c : t->gameObject()->components()) {
      auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || !g->enabled()) continue;
      if (!f(*g)) return;
      stop = stop || g->ignoreParentGroups;
    }
    // Checked after all components of the object, so a second group beside the one that ignores
    // its parents still counts.
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
  float a = 1.f;
  ForEachGroup(go, [&a](const CanvasGroup& g) {
    a *= Clamp01(g.alpha);
    return true;
  });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
  bool allowed = true;
  ForEachGroup(go, [&allowed](const CanvasGroup& g) {
    if (!g.interactable) allowed = false;
    return allowed;
  });
  return allowed;
}

}  // namespace platform
