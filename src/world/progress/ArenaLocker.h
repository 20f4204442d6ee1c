/*
 * Holds a locked flag and calls one of two listener lists when Lock or Unlock really flips it;
 * repeated calls stop at the guard.
 */
#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/CallbackList.h"

namespace world {

// A lock whose data-bound lists hear each change of state (and only changes).
class ArenaLocker : public platform::Behaviour {
  PT_REFLECT(world, ArenaLocker)

 public:
  struct Events {
    platform::CallbackList<> locked;
    platform::CallbackList<> unlocked;
    void Fields(platform::FieldVisitor& v) {
      v.Field("locked", locked);
      v.Field("unlocked", unlocked);
    }
  };

  void Lock() {
    if (_isLocked) return;
    // The flag changes before the list is called, so a listener that reads IsLocked sees the new
    // state and one that calls Lock again returns at once.
    _isLocked = true;
    _events.locked.Invoke();
  }
  void Unlock() {
    if (!_isLocked) return;
    _isLocked = false;
    _events.unlocked.Invoke();
  }
  bool IsLocked() const { return _isLocked; }
  Events& events() { return _events; }

  void Fields(platform::FieldVisitor& v) override {
    v.Field("_events", _events);
    v.Field("_isLocked", _isLocked);
  }

 private:
  Events _events;
  bool _isLocked = false;
};

}  // namespace world
