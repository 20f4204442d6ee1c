/*
 * Connects the listener and sender components to EventManager, with each listener's subscriptions
 * held in its own disposal until OnDisable, or OnDestroy for MetaEventListener.
 */
#include "foundation/listeners/CustomEventListeners.h"
#include "foundation/listeners/CustomEventSenders.h"
#include "platform/data/TypeRegistry.h"

namespace foundation {

void CustomVoidListener::OnEnable() {
  AddTo(EventManager::Add(_eventName, NoArgAction([this] { _callback.Invoke(Void{}); })), _disposal);
}

void CustomVoidListener::Fields(platform::FieldVisitor& v) {
  v.Field("_eventName", _eventName);
  v.Field("_callback", _callback);
}

void CompositeCustomVoidListener::OnEnable() {
  for (std::size_t i = 0; i < _events.size(); ++i) {
    AddTo(EventManager::Add(_events[i].eventName, NoArgAction([this, i] {
                              // The lambda holds an index, not a reference to the record, because
                              // a change to _events can move its elements. The check drops a call
                              // whose index is past the end after the list has shrunk.
                              if (i < _events.size()) _events[i].callback.Invoke();
                            })),
          _disposal);
  }
}

void MetaEventListener::Awake() {
  AddTo(EventManager::Add(_event, NoArgAction([this] { _response.Invoke(); })), _disposal);
}

void CustomVoidSender::Send() { EventManager::Invoke(_eventName); }
void CustomBoolSender::Send(bool flag) { EventManager::Invoke<bool>(_eventName, flag); }
void MainVoidSender::Send() { EventManager::Invoke(_event); }
void MetaEventSender::Send() { EventManager::Invoke(_event); }

}  // namespace foundation
