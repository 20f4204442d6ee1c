#pragma once
#include <string>

#include "foundation/assets/GameEvents.h"
#include "platform/data/AssetRef.h"
#include "platform/scene/Object.h"

namespace meta {

// What an unlockable switches when it opens or closes. A typed value in data.
class ILocker : public platform::Reflected {
 public:
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
};

// Raises a named event (no argument) on the event bus.
class CustomEventLocker : public ILocker {
  PT_REFLECT(meta, CustomEventLocker)

 public:
  std::string _lockEvent;
  std::string _unlockEvent;

  void Lock() override;
  void Unlock() override;
  void Fields(platform::FieldVisitor& v) override {
    v.Field("_lockEvent", _lockEvent);
    v.Field("_unlockEvent", _unlockEvent);
  }
};

// Raises an event asset, when one is set.
class GameEventsLocker : public ILocker {
  PT_REFLECT(meta, GameEventsLocker)

 public:
  platform::AssetRef<foundation::VoidEvent> _lockEvent;
  platform::AssetRef<foundation::VoidEvent> _unlockEvent;

  void Lock() override {
    if (_lockEvent) _lockEvent->Invoke();
  }
  void Unlock() override {
    if (_unlockEvent) _unlockEvent->Invoke();
  }
  void Fields(platform::FieldVisitor& v) override {
    v.Field("_lockEvent", _lockEvent);
    v.Field("_unlockEvent", _unlockEvent);
  }
};

}  // namespace meta
