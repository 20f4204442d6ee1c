#include "loot/LootDropReceiver.h"

#include "loot/Loot.h"
#include "loot/StorageUtils.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/rx/Observable.h"

namespace loot {

void LootDropReceiver::SetPresenter(platform::Component* presenter) {
  auto* typed = dynamic_cast<ILootDropPresenter*>(presenter);
  _presenter = typed ? platform::Ref<ILootDropPresenter>(presenter, typed) : nullptr;
}

void LootDropReceiver::ForgetDestroyedItems() {
  if (LootStorage* storage = _storage.Get(); storage && _forgetDestroyed) ForgetDestroyed(*storage);
}

void LootDropReceiver::TrySendRequest(IDropper* dropper) {
  if (!dropper) return;
  auto* owner = dynamic_cast<platform::Object*>(dropper);
  if (!owner) {
    platform::Log::Error(DescribeForLog() + ": a dropper must be a scene component");
    return;
  }
  ForgetDestroyedItems();
  const LootStorage* storage = _storage.Get();
  if (!storage || storage->IsFull()) {
    CancelAllRequests();
    return;
  }
  SendRequest(platform::Ref<IDropper>(owner, dropper));
}

// Streams already running keep running: a second request before a cancel makes two tick. Each
// stream's dropper is kept in a slot of its own; the tick holds the receiver by plain pointer, as
// the streams are disposed when it is destroyed (or goes back to the object pool).
void LootDropReceiver::SendRequest(const platform::Ref<IDropper>& dropper) {
  const std::size_t slot = _streamDroppers.size();
  _streamDroppers.push_back(dropper);
  _disposable.Add(platform::Observable::Interval(_frequency).Subscribe([this, slot](std::int64_t) {
    Tick(_streamDroppers[slot]);
  }));
}

void LootDropReceiver::StopStreams() {
  _disposable.Clear();
  _streamDroppers.clear();
}

void LootDropReceiver::Tick(platform::Ref<IDropper> dropper) {
  ForgetDestroyedItems();
  const LootStorage* storage = _storage.Get();
  IDropper* target = dropper.Get();
  if (!target || !storage || storage->IsFull() || _requestCount > storage->Capacity() - 1) {
    StopStreams();
    return;
  }
  ++_requestCount;
  if (target->HandsOverAtOnce()) {
    // Called back (if at all) before Drop returns, inside this tick.
    target->Drop(_id, [this](IDroppable* droppable) { Receive(droppable); });
  } else {
    const platform::Ref<LootDropReceiver> self(this);
    target->Drop(_id, [self](IDroppable* droppable) {
      if (LootDropReceiver* receiver = self.Get()) receiver->Receive(droppable);
    });
  }
  Callbacks.OnRequested();
}

void LootDropReceiver::CompleteDelivery(IDroppable* droppable) {
  auto* item = dynamic_cast<Loot*>(droppable);
  auto* receiver = item ? dynamic_cast<LootDropReceiver*>(item->TakeDeliveryReceiver()) : nullptr;
  if (receiver) receiver->Callbacks.OnReceived(item);
}

bool LootDropReceiver::HasAsksLeft() const {
  const LootStorage* storage = _storage.Get();
  return IsRequesting() && storage && !storage->IsFull() && _requestCount < storage->Capacity();
}

void LootDropReceiver::RenewRequest(IDropper* dropper) {
  if (!dropper || HasAsksLeft()) return;
  CancelAllRequests();
  TrySendRequest(dropper);
}

void LootDropReceiver::CancelAllRequests() {
  _requestCount = 0;
  StopStreams();
}

void LootDropReceiver::Receive(IDroppable* droppable) {
  auto* item = dynamic_cast<Loot*>(droppable);
  if (!item) return;
  if (LootStorage* storage = _storage.Get()) storage->Add(platform::Ref<Loot>(item));
  item->Model.Take(nullptr);
  if (ILootDropPresenter* presenter = _presenter.Get()) {
    // The item carries this receiver until the delivery completes, so the completion holds nothing.
    item->SetDeliveryReceiver(this);
    presenter->OnDrop(item, [](IDroppable* droppable) { CompleteDelivery(droppable); });
  } else {
    Callbacks.OnReceived(item);
  }
}

// A visit runs one stream, two when the stack changes while it lasts.
void LootDropReceiver::Awake() {
  constexpr std::size_t kStreams = 4;
  _disposable.Reserve(kStreams);
  _streamDroppers.reserve(kStreams);
}

void LootDropReceiver::OnDestroy() {
  _disposable.Dispose();
  _streamDroppers.clear();
}

void LootDropReceiver::Fields(platform::FieldVisitor& v) {
  v.Field("_id", _id);
  v.FieldNotNegative("_frequency", _frequency);
  v.Field("_storage", _storage);
  v.Field("_presenter", _presenter);
  v.Field("Callbacks", Callbacks);
  v.FieldNotNegative("_requestCount", _requestCount);
  v.Field("_forgetDestroyed", _forgetDestroyed);
}

}  // namespace loot
