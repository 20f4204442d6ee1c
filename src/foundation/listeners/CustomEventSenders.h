/*
 * Turns calls wired in data into events. Four of the senders hand their serialized key to
 * EventManager, while the trigger action invokes an event asset directly and does not involve the
 * manager. None of them remembers what it sent, so the outcome of a call depends on the key or
 * asset set at that moment.
 */
#pragma once
#include <string>

#include "foundation/assets/GameEvents.h"
#include "foundation/events/EventKeys.h"
#include "platform/data/AssetRef.h"
#include "platform/scene/Behaviour.h"

namespace foundation {

// Senders are bound to buttons, animation events and trigger actions in data.
class CustomVoidSender : public platform::Behaviour {
  PT_REFLECT(foundation, CustomVoidSender)

 public:
  void Send();
  void Fields(platform::FieldVisitor& v) override { v.Field("_eventName", _eventName); }
  std::string _eventName;
};

// Raises its name with a bool value, which CustomBoolListener hears on the typed channel.
class CustomBoolSender : public platform::Behaviour {
  PT_REFLECT(foundation, CustomBoolSender)

 public:
  static constexpr bool DefaultFlag = true;
  void Send(bool flag);
  // Lets a binding that carries no argument send too; it goes through the overload above with
  // true.
  void Send() { Send(DefaultFlag); }
  void Fields(platform::FieldVisitor& v) override { v.Field("_eventName", _eventName); }
  std::string _eventName;
};

class MainVoidSender : public platform::Behaviour {
  PT_REFLECT(foundation, MainVoidSender)

 public:
  void Send();
  void Fields(platform::FieldVisitor& v) override { v.Field("_event", _event); }
  MainEnumEvent _event{};
};

class MetaEventSender : public platform::Behaviour {
  PT_REFLECT(foundation, MetaEventSender)

 public:
  void Send();
  void Fields(platform::FieldVisitor& v) override { v.Field("_event", _event); }
  MetaEvents _event{};
};

// A scene trigger action that raises an asset event (not a bus key).
class SendGameEventAction : public platform::Behaviour {
  PT_REFLECT(foundation, SendGameEventAction)

 public:
  void Fire() {
    // With no asset assigned, firing does nothing.
    if (_event) _event->Invoke();
  }
  void Fields(platform::FieldVisitor& v) override { v.Field("_event", _event); }
  platform::AssetRef<VoidEvent> _event;
};

}  // namespace foundation
