#pragma once
#include <any>

#include "foundation/events/EventActions.h"
#include "foundation/events/KeyedEvents.h"

// The event tables of the five bus channels. Each maps key text to an ordered callback list.
namespace foundation {

class EventBase {
 public:
  virtual ~EventBase() = default;
};

// No-argument channel.
class SingleEvent : public EventBase {
 public:
  KeyedEvents<> events;
};

// Typed channel for exactly the type T.
template <class T>
class GenericEvent : public EventBase {
 public:
  KeyedEvents<T> events;
};

// Object-array channel of EventManager.
class ObjectArgsEvent : public EventBase {
 public:
  KeyedEvents<ObjectArray&> actions;
};

// Untyped value channel of DynamicEventManager.
class DynamicArgEvent : public EventBase {
 public:
  KeyedEvents<const std::any&> events;
};

// Untyped array channel of DynamicEventManager (distinct from the object-array channel).
class DynamicArgsEvent : public EventBase {
 public:
  KeyedEvents<ObjectArray&> actions;
};

}  // namespace foundation
