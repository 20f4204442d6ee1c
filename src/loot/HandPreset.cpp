/*
 * Remounts hands and raises a single event at the end, even if entries lacking a hand or root were
 * skipped.
 */
#include "loot/HandPreset.h"

namespace loot {

void HandPreset::Apply() {
  for (const Container& c : Containers) {
    loot::Hand* hand = c.Hand.Get();
    platform::Transform* root = c.Root.Get();
    if (!hand || !root) continue;
    platform::Transform* t = hand->transform();
    t->SetParent(root, true);
    t->SetLocalPosition(platform::Vec3(0.f));
    // Set after parenting, so the root's own rotation does not carry over.
    t->SetRotation(platform::Quat(1.f, 0.f, 0.f, 0.f));
  }
  OnApplied.Invoke();
}

}  // namespace loot
