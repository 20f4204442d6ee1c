#pragma once
#include <string>
#include <vector>

#include "foundation/assets/VoidCodec.h"
#include "foundation/events/EventDisposal.h"
#include "foundation/events/EventKeys.h"
#include "foundation/events/EventManager.h"
#include "foundation/events/Void.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/CallbackList.h"

namespace foundation {

// Hears `_eventName` on the typed channel of T while enabled and passes the value to `_callback`.
template <class T>
class CustomEventListener : public platform::Behaviour {
 public:
  void OnEnable() override {
    AddTo(EventManager::Add<T>(_eventName, TypedAction<T>([this](T value) { _callback.Invoke(value); })), _disposal);
  }
  void OnDisable() override { _disposal.Dispose(); }
  void Fields(platform::FieldVisitor& v) override {
    v.Field("_eventName", _eventName);
    v.Field("_callback", _callback);
  }

  std::string _eventName;
  platform::CallbackList<T> _callback;

 private:
  EventDisposal _disposal;
};

class CustomBoolListener : public CustomEventListener<bool> {
  PT_REFLECT(foundation, CustomBoolListener)
};

class CustomIntListener : public CustomEventListener<int> {
  PT_REFLECT(foundation, CustomIntListener)
};

// Hears `_eventName` on the no-argument channel, the one CustomVoidSender and every game key
// raise (nothing raises the Void-typed channel), and calls `_callback` with an empty value.
class CustomVoidListener : public platform::Behaviour {
  PT_REFLECT(foundation, CustomVoidListener)

 public:
  void OnEnable() override;
  void OnDisable() override { _disposal.Dispose(); }
  void Fields(platform::FieldVisitor& v) override;

  std::string _eventName;
  platform::CallbackList<Void> _callback;

 private:
  EventDisposal _disposal;
};

struct EventRecord {
  std::string eventName;
  platform::CallbackList<> callback;
  void Fields(platform::FieldVisitor& v) {
    v.Field("eventName", eventName);
    v.Field("callback", callback);
  }
};

// Several no-argument keys, each with its own callback list.
class CompositeCustomVoidListener : public platform::Behaviour {
  PT_REFLECT(foundation, CompositeCustomVoidListener)

 public:
  void OnEnable() override;
  void OnDisable() override { _disposal.Dispose(); }
  void Fields(platform::FieldVisitor& v) override { v.Field("_events", _events); }

  std::vector<EventRecord> _events;

 private:
  EventDisposal _disposal;
};

// Hears one member of an event enum on the no-argument channel while enabled.
template <class E>
class EnumEventListener : public platform::Behaviour {
 public:
  void OnEnable() override {
    AddTo(EventManager::Add(_event, NoArgAction([this] { _callback.Invoke(); })), _disposal);
  }
  void OnDisable() override { _disposal.Dispose(); }
  void Fields(platform::FieldVisitor& v) override {
    v.Field("_event", _event);
    v.Field("_callback", _callback);
  }

  E _event{};
  platform::CallbackList<> _callback;

 private:
  EventDisposal _disposal;
};

class MainEventListener : public EnumEventListener<MainEnumEvent> {
  PT_REFLECT(foundation, MainEventListener)
};

class GameStateListener : public EnumEventListener<GameStatesEM> {
  PT_REFLECT(foundation, GameStateListener)
};

// Subscribes when created and unsubscribes only when destroyed, so it hears while disabled too.
class MetaEventListener : public platform::Behaviour {
  PT_REFLECT(foundation, MetaEventListener)

 public:
  void Awake() override;
  void OnDestroy() override { _disposal.Dispose(); }
  void Fields(platform::FieldVisitor& v) override {
    v.Field("_event", _event);
    v.Field("_response", _response);
  }

  MetaEvents _event{};
  platform::CallbackList<> _response;

 private:
  EventDisposal _disposal;
};

}  // namespace foundation
