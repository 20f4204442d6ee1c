/*
 * Carries a currency pickup from being taken to being paid out. Take stores the completion and
 * raises _onTook; StartTakeAnimation hands the flight to the animator, whose arrival leads to
 * CompleteTake, and the stored completion decides whether Sale follows. _sold, not _canTook, is
 * the guard inside Take and Sale, so a pickup in flight accepts a second Take but pays only once.
 */
#include "loot/currency/CollectableCurrency.h"

#include "audio/SoundPlayer.h"
#include "foundation/events/EventManager.h"
#include "foundation/storage/ComponentStorage.h"
#include "loot/currency/CanvasAnimator.h"
#include "platform/data/TypeRegistry.h"
#include "platform/haptics/Haptics.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/tween/TweenManager.h"

namespace loot {

void CollectableCurrency::Awake() {
  if (!_physics) _physics = platform::Ref<EntityPhysics>(GetComponent<EntityPhysics>());
  foundation::ComponentStorage::Add<CollectableCurrency>(this);
}

void CollectableCurrency::OnDestroy() {
  if (auto* tweens = platform::Engine::Current().FindService<platform::TweenManager>()) tweens->KillAll(transform());
  // CurrencyCollector finds pickups through this storage, so the entry made in Awake must go with
  // the component.
  foundation::ComponentStorage::Remove<CollectableCurrency>(this);
}

void CollectableCurrency::OnTriggerEnter(platform::Collider* other) {
  if (!other || other->gameObject()->tag != kGroundTag) return;
  if (EntityPhysics* physics = _physics.Get()) physics->Disable();
}

void CollectableCurrency::Take(std::function<void(ITakeable*)> onComplete) {
  // _canTook is not tested here: the timed collection may take a pickup already in flight, which
  // only swaps the stored completion and raises _onTook again.
  if (_sold) return;
  _canTook = false;
  if (EntityPhysics* physics = _physics.Get()) physics->Disable();
  _takeAnimationCompleted = std::move(onComplete);
  _onTook.Invoke();
}

void CollectableCurrency::StartTakeAnimation() {
  CanvasAnimator* animator = CanvasAnimator::Instance();
  if (!animator) {
    CompleteTake();
    return;
  }
  // The animator completes only while this pickup lives, so a plain pointer does.
  animator->MoveTo(this, [this] { CompleteTake(); });
}

void CollectableCurrency::CompleteTake() {
  // A copy: the completion may take the pickup again and replace the one kept.
  if (auto completed = _takeAnimationCompleted) completed(this);
}

void CollectableCurrency::Sale() {
  if (_sold) return;
  // Set before the currency, event and sound calls, so a listener that reaches Take or Sale again
  // returns at once.
  _sold = true;
  _canTook = false;
  // A second flight landing later finds no completion and does nothing. The completion now running
  // is unaffected, as CompleteTake calls a copy.
  _takeAnimationCompleted = nullptr;
  if (meta::Currency* currency = _currency.get()) currency->AddCount(_cost);
  foundation::EventManager::Invoke(kAddedKey);
  audio::SoundPlayer::PlaySoundFx(kAddedKey);
  platform::Haptics::Vibrate(platform::HapticKind::Peek);
  // Holds a Ref instead of this, because the object may be gone by the time Root finishes hiding.
  auto destroy = [go = platform::Ref<platform::GameObject>(gameObject())] {
    if (platform::GameObject* obj = go.Get()) platform::Engine::Current().Destroy(obj);
  };
  // A root already hidden would never call back: the pickup goes at once then.
  if (Root && Root->IsActive())
    Root->Disable(destroy);
  else
    destroy();
}

void CollectableCurrency::OnReturnedToPool() {
  _sold = false;
  _takeAnimationCompleted = nullptr;
}

void CollectableCurrency::Fields(platform::FieldVisitor& v) {
  v.Field("Cost", _cost);
  v.Field("_currency", _currency);
  v.Field("_physics", _physics);
  v.Field("Root", Root);
  v.Field("_onTook", _onTook);
  v.Field("CanTook", _canTook);
}

}  // namespace loot
