/*
 * Adds taking, dropping and flight to an item. A throw by the item's own movement keeps its
 * completion in members, either _thrown or _landing with _thrower and _handOver, and FinishThrow
 * runs it on arrival. Starting one kind clears the other, so a single completion is live at a
 * time. Destruction and the return to the pool discard a completion that has not run.
 */
#include "loot/Loot.h"

#include <utility>

#include "foundation/storage/ComponentStorage.h"
#include "loot/PickapableItemCollisionsHandler.h"
#include "loot/PickapableItemVisualHandler.h"
#include "platform/core/Guard.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/tween/TweenManager.h"

namespace loot {

void Loot::Awake() {
  Item::Awake();
  if (!Movement) Movement = platform::Ref<MoveToTransform>(GetComponent<MoveToTransform>());
  // ItemSpawnInstructor finds the Loot of a spawned object through this storage; OnDestroy takes
  // the entry out again.
  foundation::ComponentStorage::Add<Loot>(this);
}

void Loot::OnDestroy() {
  foundation::ComponentStorage::Remove<Loot>(this);
  // The movement may outlive this component alone: its completion must not reach it.
  if (_thrown || _landing) {
    if (MoveToTransform* movement = Movement.Get()) movement->ForgetCompletion();
    ForgetThrow();
  }
  if (auto* tweens = platform::Engine::Current().FindService<platform::TweenManager>()) tweens->KillAll(transform());
}

void Loot::Take(std::function<void(ITakeable*)> callback) {
  // The model gets no callback because the caller's must receive this Loot, not its Model. By the
  // time it runs, the collected flag is set and physics is off.
  Model.Take(nullptr);
  if (EntityPhysics* physics = Physics.Get()) physics->Disable();
  if (callback) platform::GuardedLazy([this] { return DescribeForLog(); }, [&] { callback(this); });
  _callbacks.OnTook();
}

void Loot::Drop(std::function<void(IDroppable*)> callback) {
  Model.Drop(nullptr);
  if (callback) platform::GuardedLazy([this] { return DescribeForLog(); }, [&] { callback(this); });
  _callbacks.OnDrop();
}

void Loot::ThrowTo(platform::Transform* target, float speed, std::function<void(IThrowable*)> callback) {
  MoveToTransform* movement = Movement.Get();
  if (!movement) {
    // The callback is not called on this path, so a caller gets no arrival.
    platform::Log::Error(gameObject()->name + " item has no MoveToTransform to fly with");
    return;
  }
  if (movement->gameObject() == gameObject()) {
    _thrown = std::move(callback);
    _landing = nullptr;
    movement->StartMoveTo(target, speed, [this] { FinishThrow(); });
    return;
  }
  // A movement on another object can outlive this item, so the completion reaches it through a Ref
  // and is skipped once the item is gone.
  platform::Ref<Loot> self(this);
  movement->StartMoveTo(target, speed, [self, callback = std::move(callback)] {
    if (Loot* loot = self.Get(); loot && callback) callback(loot);
  });
}

void Loot::ThrowTo(platform::Transform* target, float speed, Landing landing, platform::Component* thrower,
                   std::function<void(IDroppable*)> onComplete) {
  MoveToTransform* movement = Movement.Get();
  if (!movement || movement->gameObject() != gameObject()) {
    // The landing is wrapped as an ordinary callback here. The cast holds because the other
    // overload passes a Loot to its callback.
    ThrowTo(target, speed,
            [landing, by = platform::Ref<platform::Component>(thrower), onComplete = std::move(onComplete)](
                IThrowable* thrown) { landing(*static_cast<Loot*>(thrown), by.Get(), onComplete); });
    return;
  }
  _thrown = nullptr;
  _landing = landing;
  _thrower = platform::Ref<platform::Component>(thrower);
  _handOver = std::move(onComplete);
  movement->StartMoveTo(target, speed, [this] { FinishThrow(); });
}

// Reading the receiver also clears it: a second call returns null unless it has been set again.
BaseDropReceiver* Loot::TakeDeliveryReceiver() {
  BaseDropReceiver* receiver = _deliveryReceiver.Get();
  _deliveryReceiver.Reset();
  return receiver;
}

void Loot::FinishThrow() {
  // Taken out first: the callback may throw the item again.
  if (Landing landing = std::exchange(_landing, nullptr)) {
    const platform::Ref<platform::Component> thrower = std::move(_thrower);
    _thrower.Reset();
    const std::function<void(IDroppable*)> onComplete = std::move(_handOver);
    // A moved-from std::function is valid but not certain to be empty, so it is cleared
    // explicitly.
    _handOver = nullptr;
    // The thrower may have gone during the flight, so a landing must accept null for it.
    landing(*this, thrower.Get(), onComplete);
    return;
  }
  std::function<void(IThrowable*)> callback = std::move(_thrown);
  _thrown = nullptr;
  if (callback) callback(this);
}

void Loot::OnReturnedToPool() {
  Item::OnReturnedToPool();
  // Without this, a completion from an unfinished flight would stay with the object into its next
  // use.
  ForgetThrow();
}

void Loot::ForgetThrow() {
  _thrown = nullptr;
  _landing = nullptr;
  _thrower.Reset();
  _handOver = nullptr;
  _deliveryReceiver.Reset();
}

const std::string& Loot::GetIdFromConfig() const {
  // A missing id is only logged; the caller still receives the empty string.
  if (idFromConfig.empty()) platform::Log::Error(gameObject()->name + " item gameobject doesnt have id");
  return idFromConfig;
}

void Loot::Fields(platform::FieldVisitor& v) {
  Item::Fields(v);
  v.Field("idFromConfig", idFromConfig);
  v.Field("Movement", Movement);
  v.Field("_callbacks", _callbacks);
  v.Field("visualHandler", visualHandler);
  v.Field("collisionsHandler", collisionsHandler);
}

}  // namespace loot
