#pragma once
#include "loot/LootStorage.h"
#include "loot/StorageElementRecipient.h"
#include "platform/data/Poly.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"

namespace loot {

class LootCollector;

// Hands items from its pile to a collector, the next one chosen by the recipient rule (the top
// one by default). An item leaves the pile only when the collector will take it.
class LootSender : public platform::Behaviour {
  PT_REFLECT(loot, LootSender)

 public:
  LootSender();

  // One transfer now.
  virtual void RequestSend(LootCollector* collector) { RequestSendInternal(collector); }
  virtual void CancelAllRequests() {}
  // Whether a started transfer keeps running by itself (an interval sender's ticks).
  virtual bool IsSending() const { return false; }

  LootStorage* Storage() const { return _storage.Get(); }
  void SetStorage(LootStorage* storage) { _storage = platform::Ref<LootStorage>(storage); }

  void Fields(platform::FieldVisitor& v) override;

 protected:
  void RequestSendInternal(LootCollector* collector);

 private:
  platform::Ref<LootStorage> _storage;
  platform::Poly<StorageElementRecipient> _recipient;
};

}  // namespace loot
