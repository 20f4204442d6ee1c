/*
 * Links scene behaviours through shared event assets. A sender passes a value to its asset's
 * Invoke, and an enabled listener receives it in OnEventInvoked and hands it to its own response
 * list. The two sides hold no reference to each other, only to the asset, so they can be wired in
 * data. The concrete classes just fix the value and asset types.
 */
#pragma once
#include "foundation/assets/GameEvents.h"
#include "foundation/assets/VoidCodec.h"
#include "platform/data/AssetRef.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/CallbackList.h"

namespace foundation {

// Registers with its event asset while enabled and forwards each raise to its response list.
template <class T, class E>
class GameEventListenerBase : public platform::Behaviour, public IGameEventListener<T> {
 public:
  void OnEnable() override {
    if (_gameEvent) _gameEvent->RegisterListener(this);
  }
  // Must undo what OnEnable did on the same asset: if _gameEvent were swapped while enabled, this
  // would leave the registration with the old asset in place.
  void OnDisable() override {
    if (_gameEvent) _gameEvent->UnregisterListener(this);
  }
  void OnEventInvoked(T item) override { _response.Invoke(item); }

  void Fields(platform::FieldVisitor& v) override {
    v.Field("_gameEvent", _gameEvent);
    v.Field("_response", _response);
  }

  platform::AssetRef<E> _gameEvent;
  platform::CallbackList<T> _response;
};

class BoolListener : public GameEventListenerBase<bool, BoolEvent> {
  PT_REFLECT(foundation, BoolListener)
};
class IntListener : public GameEventListenerBase<int, IntEvent> {
  PT_REFLECT(foundation, IntListener)
};
class VoidListener : public GameEventListenerBase<Void, VoidEvent> {
  PT_REFLECT(foundation, VoidListener)
};

template <class T>
class IGameEventSender {
 public:
  virtual ~IGameEventSender() = default;
  virtual void Send(T item) = 0;
};

// Raises its event asset; bound to buttons, animation events and trigger actions in data.
template <class T, class TE>
class GameEventSender : public platform::Behaviour, public IGameEventSender<T> {
 public:
  void Send(T item) override {
    // Without an asset the send is silently dropped.
    if (_event) _event->Invoke(item);
  }
  void Fields(platform::FieldVisitor& v) override { v.Field("_event", _event); }

  platform::AssetRef<TE> _event;
};

class VoidEventSender : public GameEventSender<Void, VoidEvent> {
  PT_REFLECT(foundation, VoidEventSender)

 public:
  // Parameterless form for callers with no value to give; it goes through the virtual Send.
  void SendVoid() { Send(Void{}); }
};

}  // namespace foundation
