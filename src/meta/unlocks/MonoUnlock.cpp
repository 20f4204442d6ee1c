/*
 * Holds the state changes of scene locks and raises their callbacks. The base class keeps the
 * state in a field, while PersistentUnlock with an _id reads and writes the preferences. In both,
 * the new state is set before the callbacks run, so a callback that asks IsLocked gets the new
 * answer.
 */
#include "meta/unlocks/MonoUnlock.h"

#include "platform/data/TypeRegistry.h"
#include "platform/prefs/Prefs.h"

namespace meta {

void MonoUnlock::Start() {
  IsLockedInternal = LockedAtStart();
  if (IsLockedInternal)
    Lock();
  else
    Unlock();
}

void MonoUnlock::Lock() {
  IsLockedInternal = true;
  _callbacks._locked.Invoke();
}

void MonoUnlock::Unlock() {
  IsLockedInternal = false;
  _callbacks._unlocked.Invoke();
}

void MonoUnlock::TryUnlock() {
  if (IsLocked()) Unlock();
}

void MonoUnlock::TryLock() {
  if (!IsLocked()) Lock();
}

void MonoUnlock::Fields(platform::FieldVisitor& v) {
  v.Field("LockAtStart", LockAtStart);
  v.Field("_callbacks", _callbacks);
  v.Field("IsLockedInternal", IsLockedInternal);
}

const std::string& PersistentUnlock::StatusKey() const {
  // Length, start and end together prove the kept key matches _id without building a string; a
  // changed _id fails the test and rebuilds it.
  const bool current = _statusKey.size() == _id.size() + kStatusSuffix.size() && _statusKey.starts_with(_id) &&
                       _statusKey.ends_with(kStatusSuffix);
  if (!current) {
    _statusKey.assign(_id);
    _statusKey.append(kStatusSuffix);
  }
  return _statusKey;
}

bool PersistentUnlock::IsLocked() const {
  if (_id.empty()) return IsLockedInternal;
  // A stored number other than 1 counts as unlocked.
  return platform::Prefs::GetInt(StatusKey(), LockAtStart ? 1 : 0) == 1;
}

void PersistentUnlock::Store(bool locked) {
  if (_id.empty())
    IsLockedInternal = locked;
  else
    platform::Prefs::SetInt(StatusKey(), locked ? 1 : 0);
}

// Does not look at the current state, so a repeated call raises the callbacks again.
void PersistentUnlock::TryUnlock() {
  Store(false);
  _callbacks._unlocked.Invoke();
}

void PersistentUnlock::TryLock() {
  Store(true);
  _callbacks._locked.Invoke();
}

void PersistentUnlock::Fields(platform::FieldVisitor& v) {
  MonoUnlock::Fields(v);
  v.Field("_id", _id);
}

}  // namespace meta
