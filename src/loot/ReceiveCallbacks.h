#pragma once
#include <functional>

#include "loot/Loot.h"
#include "platform/scene/CallbackList.h"
#include "platform/scene/RefCodec.h"

namespace loot {

// What a receiver reports: each ask it sends, and each item that has arrived.
class ReceiveCallbacks {
 public:
  platform::CallbackList<> _onRequested;
  platform::CallbackList<platform::Ref<Loot>> _onReceived;
  // Code-side listener of the asks.
  std::function<void()> Requested;

  void OnRequested() {
    if (Requested) platform::Guarded("receiver requested", Requested);
    _onRequested.Invoke();
  }
  void OnReceived(Loot* item) { _onReceived.Invoke(platform::Ref<Loot>(item)); }

  void Fields(platform::FieldVisitor& v) {
    v.Field("_onRequested", _onRequested);
    v.Field("_onReceived", _onReceived);
  }
};

}  // namespace loot
