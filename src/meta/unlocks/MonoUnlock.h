#pragma once
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/CallbackList.h"

namespace meta {

// A scene lock: on its first frame it takes LockAtStart and raises the matching callback list
// once; later TryLock/TryUnlock change the state and raise the list only when the state changes.
// The lists switch the object's look and behaviour in data.
class MonoUnlock : public platform::Behaviour {
  PT_REFLECT(meta, MonoUnlock)

 public:
  struct Callbacks {
    platform::CallbackList<> _locked;
    platform::CallbackList<> _unlocked;
    void Fields(platform::FieldVisitor& v) {
      v.Field("_locked", _locked);
      v.Field("_unlocked", _unlocked);
    }
  };

  bool LockAtStart = true;
  Callbacks _callbacks;
  bool IsLockedInternal = true;

  virtual void TryUnlock();
  virtual void TryLock();
  virtual bool IsLocked() const { return IsLockedInternal; }
  void ForceUnlock() { Unlock(); }
  void Unlock();
  void Lock();

  void Start() override;
  void Fields(platform::FieldVisitor& v) override;

 protected:
  // The state taken on the first frame.
  virtual bool LockedAtStart() const { return LockAtStart; }
};

// A scene lock whose state lives in the preferences under _id + ".lockStatus" (1 locked, 0
// unlocked; absent: LockAtStart). Its first frame takes the stored state, so an object opened in
// an earlier run comes up open. Without an _id it keeps its state for the run only.
class PersistentUnlock : public MonoUnlock {
  PT_REFLECT(meta, PersistentUnlock)

 public:
  static constexpr std::string_view kStatusSuffix = ".lockStatus";

  std::string _id;

  // _id + ".lockStatus", kept between calls (locks are asked every frame).
  const std::string& StatusKey() const;
  void TryUnlock() override;
  void TryLock() override;
  bool IsLocked() const override;

  void Fields(platform::FieldVisitor& v) override;

 protected:
  bool LockedAtStart() const override { return _id.empty() ? LockAtStart : IsLocked(); }

 private:
  void Store(bool locked);

  mutable std::string _statusKey;
};

}  // namespace meta
