#pragma once
#include <string>
#include <vector>

#include "loot/BaseDropReceiver.h"
#include "loot/IDropper.h"
#include "loot/ILootDropPresenter.h"
#include "loot/LootStorage.h"
#include "loot/ReceiveCallbacks.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/RefCodec.h"

namespace loot {

// Pulls items from a dropper: every _frequency seconds it asks for one item (of kind _id, or
// any), at most its storage's capacity asks per visit and never once the storage is full.
// Received items go into the storage, count as collected again, and the presenter finishes
// the delivery.
class LootDropReceiver : public BaseDropReceiver {
  PT_REFLECT(loot, LootDropReceiver)

 public:
  ReceiveCallbacks Callbacks;

  // A full storage cancels everything; otherwise one more stream of asks starts.
  void TrySendRequest(IDropper* dropper);
  // Forgets the asks made (so a new visit may ask again) and stops every stream.
  void CancelAllRequests();
  void ClearRequests() { _requestCount = 0; }
  void SetReceiveItemId(std::string id) { _id = std::move(id); }
  const std::string& ReceiveItemId() const { return _id; }
  int RequestCount() const { return _requestCount; }
  bool IsRequesting() const { return _disposable.Count() > 0; }
  // Whether a running stream will still ask: asks are left this visit and the storage has room.
  bool HasAsksLeft() const;
  // Serves a dropper standing in the volume whose stack or wish may have changed: when no stream
  // will ask any more, the visit starts over (a fresh count, one stream); otherwise nothing.
  void RenewRequest(IDropper* dropper);

  void Receive(IDroppable* droppable) override;

  LootStorage* Storage() const { return _storage.Get(); }
  void SetStorage(LootStorage* storage) { _storage = platform::Ref<LootStorage>(storage); }
  void SetPresenter(platform::Component* presenter);
  void SetFrequency(float seconds) { _frequency = seconds; }

  void Awake() override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  void SendRequest(const platform::Ref<IDropper>& dropper);
  void Tick(platform::Ref<IDropper> dropper);
  void StopStreams();
  void ForgetDestroyedItems();
  // A presenter has finished handing an item over: the receiver the item carries hears of it.
  static void CompleteDelivery(IDroppable* droppable);

  std::string _id;
  float _frequency = 0.2f;
  platform::Ref<LootStorage> _storage;
  platform::Ref<ILootDropPresenter> _presenter;
  int _requestCount = 0;
  // Receivers whose presenter destroys what it takes (a trash bin) set this, so destroyed
  // items free their places in the storage instead of filling it for good.
  bool _forgetDestroyed = false;
  platform::CompositeDisposable _disposable;
  std::vector<platform::Ref<IDropper>> _streamDroppers;  // the dropper each running stream asks
};

}  // namespace loot
