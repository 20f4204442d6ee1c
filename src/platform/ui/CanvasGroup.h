#pragma once
#include "platform/ui/UIEvents.h"

namespace platform {

class GameObject;

// Fades and locks a part of the UI: alpha multiplies every graphic below it, interactable=false
// makes buttons, toggles and sliders below it ignore the player, and blocksRaycasts=false lets
// pointers pass through. ignoreParentGroups stops the groups above from counting.
class CanvasGroup : public Behaviour, public ICanvasRaycastFilter {
  PT_REFLECT(platform, CanvasGroup)

 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  bool IsRaycastLocationValid(Vec2) const override { return blocksRaycasts; }
  bool IgnoresParentFilters() const override { return ignoreParentGroups; }
  void Fields(FieldVisitor& v) override;

  // Product of the alphas of the enabled groups on `go` and above it (up to one that ignores
  // its parents).
  static float EffectiveAlpha(const GameObject* go);
  // False when an enabled group on `go` or above it is not interactable.
  static bool AllowsInteraction(const GameObject* go);
};

}  // namespace platform
