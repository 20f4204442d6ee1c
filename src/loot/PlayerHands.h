#pragma once
#include <vector>

#include "loot/Hand.h"
#include "loot/ILootCollectionPresenter.h"
#include "loot/ILootDropPresenter.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/tween/Tween.h"

namespace loot {

class Loot;

// Presents the carried stack as one tower per active hand: taken items fly onto the lowest
// tower, given items leave whichever tower holds them, and every physics step each tower sways
// towards its slots. An item that lands pops (its PopScale, when it has one).
class PlayerHands : public platform::Behaviour, public ILootCollectionPresenter, public ILootDropPresenter {
  PT_REFLECT(loot, PlayerHands)

 public:
  static constexpr float kCarriedScale = 0.8f;
  static constexpr float kScaleTime = 0.2f;

  // Flight speed of items thrown into the hands, in world units per second.
  float Speed = 8.f;
  // The active hands in tie-break order (unset: every Hand below this object).
  std::vector<platform::Ref<Hand>> Hands;

  int Count() const { return static_cast<int>(Hands.size()); }
  // The first hand whose tower is the lowest / the highest; null without hands.
  Hand* MinStack() const;
  Hand* MaxStack() const;
  // The item of the tower that holds it, or null.
  Hand* HandHolding(const Loot* item) const;
  bool IsInFlight(const Loot* item) const;

  void OnTook(Loot* item, std::function<void(ITakeable*)> onComplete) override;
  // Takes the item out of its tower. An item still flying to the hands is not held: its flight
  // is cancelled and it falls (physics on) before the hand-over completes.
  void OnDrop(Loot* item, std::function<void(IDroppable*)> onComplete) override;
  bool CanRelease(const Loot& item) const override { return HandHolding(&item) != nullptr; }
  bool HandsOverAtOnce() const override { return true; }

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  struct Flight {
    platform::Ref<Loot> item;
    std::function<void(ITakeable*)> onComplete;
    platform::Tween carriedScale;
  };
  void Throw(Loot* item);
  static void LandThrown(Loot& item, platform::Component* thrower, const std::function<void(IDroppable*)>&);
  void Land(Loot* item);
  // Ends a pop of the item's visual and tweens it to the scale given.
  static platform::Tween ScaleVisual(Loot& item, float scale);
  static void PopVisual(Loot& item);

  std::vector<Flight> _inFlight;
};

}  // namespace loot
