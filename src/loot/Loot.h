#pragma once
#include <functional>
#include <string>

#include "loot/BaseDropReceiver.h"
#include "loot/IDroppable.h"
#include "loot/ITakeable.h"
#include "loot/IThrowable.h"
#include "loot/Item.h"
#include "loot/MoveToTransform.h"
#include "platform/scene/CallbackList.h"

namespace loot {

class PickapableItemVisualHandler;
class PickapableItemCollisionsHandler;

// An item that can be taken, dropped and thrown. It registers itself in the component storage
// under its object, so trigger volumes find it from a collider on that object.
class Loot : public Item, public ITakeable, public IDroppable, public IThrowable {
  PT_REFLECT(loot, Loot)

 public:
  struct Callbacks {
    platform::CallbackList<> _onTook;
    platform::CallbackList<> _onDrop;
    void OnTook() { _onTook.Invoke(); }
    void OnDrop() { _onDrop.Invoke(); }
    void Fields(platform::FieldVisitor& v) {
      v.Field("_onTook", _onTook);
      v.Field("_onDrop", _onDrop);
    }
  };

  // The catalogue id this template stands for; receivers ask for items by it.
  std::string idFromConfig;
  // Unset, the MoveToTransform on the same object.
  platform::Ref<MoveToTransform> Movement;
  platform::Ref<PickapableItemVisualHandler> visualHandler;
  platform::Ref<PickapableItemCollisionsHandler> collisionsHandler;

  bool CanTook() const override { return !Model.IsCollected; }
  bool CanDrop() const override { return Model.IsCollected; }
  // Collected, physics off, then the callback and the took callbacks.
  void Take(std::function<void(ITakeable*)> callback) override;
  // No longer collected, then the callback and the drop callbacks. Physics stays as it is.
  void Drop(std::function<void(IDroppable*)> callback) override;
  // Flies to the target with the item's movement; the callback runs on arrival while the item lives.
  void ThrowTo(platform::Transform* target, float speed, std::function<void(IThrowable*)> callback) override;
  // What a hand-over throw does on arrival, given the item, its thrower (null once destroyed) and
  // the completion that passes the item on.
  using Landing = void (*)(Loot& item, platform::Component* thrower,
                           const std::function<void(IDroppable*)>& onComplete);
  // A throw that hands the item over: the thrower and the completion are kept with the item until
  // it lands, so the thrower's callback holds nothing.
  void ThrowTo(platform::Transform* target, float speed, Landing landing, platform::Component* thrower,
               std::function<void(IDroppable*)> onComplete);
  // The receiver a delivery under way goes to, kept with the item until the delivery completes.
  void SetDeliveryReceiver(BaseDropReceiver* receiver) {
    _deliveryReceiver = platform::Ref<BaseDropReceiver>(receiver);
  }
  BaseDropReceiver* TakeDeliveryReceiver();
  // idFromConfig; an empty one is logged as an error each time it is asked for.
  const std::string& GetIdFromConfig() const;

  Callbacks& callbacks() { return _callbacks; }

  void Awake() override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override;
  // No throw under way.
  void OnReturnedToPool() override;

 private:
  void FinishThrow();
  void ForgetThrow();

  Callbacks _callbacks;
  // The arrival callback of the throw under way, kept here so the movement's completion holds only
  // the item (a movement on the item's own object stops with it).
  std::function<void(IThrowable*)> _thrown;
  Landing _landing = nullptr;
  platform::Ref<platform::Component> _thrower;
  std::function<void(IDroppable*)> _handOver;
  platform::Ref<BaseDropReceiver> _deliveryReceiver;
};

}  // namespace loot
