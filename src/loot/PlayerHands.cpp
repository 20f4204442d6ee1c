#include "loot/PlayerHands.h"

#include "loot/Loot.h"
#include "platform/core/Guard.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "utilities/PopScale.h"

namespace loot {

Hand* PlayerHands::MinStack() const {
  Hand* best = nullptr;
  for (const auto& ref : Hands) {
    Hand* hand = ref.Get();
    if (hand && (!best || hand->Height() < best->Height())) best = hand;
  }
  return best;
}

Hand* PlayerHands::MaxStack() const {
  Hand* best = nullptr;
  for (const auto& ref : Hands) {
    Hand* hand = ref.Get();
    if (hand && (!best || hand->Height() > best->Height())) best = hand;
  }
  return best;
}

Hand* PlayerHands::HandHolding(const Loot* item) const {
  for (const auto& ref : Hands)
    if (Hand* hand = ref.Get(); hand && hand->Holds(item)) return hand;
  return nullptr;
}

bool PlayerHands::IsInFlight(const Loot* item) const {
  for (const Flight& f : _inFlight)
    if (item && f.item.Get() == item) return true;
  return false;
}

namespace {
platform::Transform* Visual(Loot& item) {
  platform::GameObject* visual = item.Root ? item.Root->Root() : nullptr;
  return visual ? visual->transform() : item.transform();
}
}  // namespace

platform::Tween PlayerHands::ScaleVisual(Loot& item, float scale) {
  platform::Transform* t = Visual(item);
  if (auto* pop = t->gameObject()->GetComponent<utilities::PopScale>()) pop->Stop();
  return platform::Tween::Scale(t, scale, kScaleTime);
}

void PlayerHands::PopVisual(Loot& item) {
  if (auto* pop = Visual(item)->gameObject()->GetComponent<utilities::PopScale>()) pop->Pop();
}

void PlayerHands::OnTook(Loot* item, std::function<void(ITakeable*)> onComplete) {
  if (!item) return;
  platform::Tween carriedScale = ScaleVisual(*item, kCarriedScale);
  _inFlight.push_back(Flight{platform::Ref<Loot>(item), std::move(onComplete), carriedScale});
  Throw(item);
}

// Aims at the top of the tower that is lowest now; the tower is chosen again on arrival.
void PlayerHands::Throw(Loot* item) {
  Hand* hand = MinStack();
  platform::Transform* target = hand ? hand->TargetPoint() : transform();
  item->ThrowTo(target, Speed, &LandThrown, this, nullptr);
}

void PlayerHands::LandThrown(Loot& item, platform::Component* thrower, const std::function<void(IDroppable*)>&) {
  if (auto* hands = static_cast<PlayerHands*>(thrower)) hands->Land(&item);
}

void PlayerHands::Land(Loot* item) {
  for (std::size_t i = 0; i < _inFlight.size(); ++i) {
    if (_inFlight[i].item.Get() != item) continue;
    std::function<void(ITakeable*)> onComplete = std::move(_inFlight[i].onComplete);
    // The pop starts from the carried size, so a quick flight ends its shrinking first.
    _inFlight[i].carriedScale.Complete();
    _inFlight.erase(_inFlight.begin() + static_cast<std::ptrdiff_t>(i));
    if (Hand* hand = MinStack()) hand->Add(item);
    PopVisual(*item);
    if (onComplete) platform::GuardedLazy([this] { return DescribeForLog(); }, [&] { onComplete(item); });
    return;
  }
  // Not in flight any more (given away or knocked off meanwhile): it joins no tower.
}

void PlayerHands::OnDrop(Loot* item, std::function<void(IDroppable*)> onComplete) {
  if (!item) return;
  Hand* hand = HandHolding(item);
  if (!hand) {
    if (!IsInFlight(item)) return;
    std::erase_if(_inFlight, [item](const Flight& f) { return f.item.Get() == item; });
    // Ends the flight where the item is (a flight to itself arrives at once, without completion).
    if (MoveToTransform* movement = item->Movement.Get()) movement->StartMoveTo(item->transform(), Speed, nullptr);
    if (EntityPhysics* physics = item->Physics.Get()) physics->Enable();
  }
  ScaleVisual(*item, 1.f);
  if (hand) hand->Get(item);
  if (onComplete) platform::GuardedLazy([this] { return DescribeForLog(); }, [&] { onComplete(item); });
}

void PlayerHands::Awake() {
  if (!Hands.empty()) return;
  for (Hand* hand : gameObject()->GetComponentsInChildren<Hand>(true)) Hands.emplace_back(hand);
}

void PlayerHands::FixedUpdate() {
  for (const auto& ref : Hands)
    if (Hand* hand = ref.Get()) hand->MoveToPoint();
}

// A flight whose target went away (the top item it aimed at was given away and destroyed)
// stops without arriving; such items are thrown again at the current lowest tower.
void PlayerHands::Update() {
  std::erase_if(_inFlight, [](const Flight& f) { return !f.item; });
  for (std::size_t i = 0; i < _inFlight.size(); ++i) {
    Loot* item = _inFlight[i].item.Get();
    MoveToTransform* movement = item->Movement.Get();
    if (movement && movement->IsFinished()) Throw(item);
  }
}

void PlayerHands::Fields(platform::FieldVisitor& v) {
  v.FieldNotNegative("Speed", Speed);
  v.Field("Hands", Hands);
}

}  // namespace loot
