#pragma once
#include <memory>
#include <vector>

#include "platform/data/CurveCodec.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"

namespace loot {

class Loot;

// One carried item's place in a tower and its smoothing state.
class StackContainer {
 public:
  StackContainer* Prev = nullptr;  // the slot below in the same tower
  StackContainer* Next = nullptr;  // the slot above
  platform::Ref<Loot> Item;
  platform::Vec3 SmoothVelocity{0.f};
};

// A tower of carried items on one hand. Items are not parented to it: every physics step pulls
// each item towards its level with critically damped smoothing, higher levels lagging more, so
// the tower sways while the character moves and settles when it stands.
class Hand : public platform::Behaviour {
  PT_REFLECT(loot, Hand)

 public:
  // The tower, bottom first. Slots are boxed, so Prev/Next stay valid while the list changes.
  std::vector<std::unique_ptr<StackContainer>> Stack;
  // The base point of the tower (unset: this object).
  platform::Ref<platform::Transform> Root;

  // The base when the tower is empty, else the top item.
  platform::Transform* TargetPoint() const;
  // Puts the item on top.
  void Add(Loot* item);
  // Takes the item's slot out, wherever it is; the slots around it are linked to each other.
  void Get(Loot* item);
  bool Holds(const Loot* item) const;
  int Height() const { return static_cast<int>(Stack.size()); }
  // One smoothing step for every item of the tower.
  void MoveToPoint();

  platform::Transform* Base() const;
  void SetCurve(platform::AnimationCurve curve) { _curve = std::move(curve); }
  void SetSmoothing(float smoothing) { _smoothing = smoothing; }

  void Fields(platform::FieldVisitor& v) override;

 private:
  void Unlink(std::size_t index);
  void ForgetDestroyed();

  // Slots taken out of the tower, kept for the next items put on it.
  std::vector<std::unique_ptr<StackContainer>> _spareSlots;
  platform::Vec3 _offset{0.f, 1.5f, 0.f};
  float _smoothing = 0.01f;
  platform::AnimationCurve _curve;
};

}  // namespace loot
