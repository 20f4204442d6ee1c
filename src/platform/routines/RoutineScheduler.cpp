#include "platform/routines/RoutineScheduler.h"

#include <string>

#include "platform/core/Guard.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace platform {

namespace {

// Absorbs float noise in frame deltas: a 0.5 s wait over frames of 0.1 s ends on the fifth.
constexpr double kTimeTolerance = 1e-6;

std::string Describe(const RoutineOwner* owner) {
  return owner ? "routine of " + owner->GuardContext() : std::string("routine");
}

}  // namespace

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(RoutineOwner* owner, Routine routine) {
  if (routine.Empty() || routine._handle.done()) return {};
  std::uint32_t slot;
  if (!_free.empty()) {
    slot = _free.back();
    _free.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(_slots.size());
    _slots.emplace_back();
  }
  Slot& s = _slots[slot];
  s.root = s.leaf = routine.Release();
  s.owner = owner;
  s.state = SlotState::Live;
  s.running = false;
  ++_live;
  const RoutineHandle handle(slot, s.generation);
  _order.push_back(slot);

  ++_depth;
  Resume(slot, Pass::Start);
  --_depth;
  Compact();
  return handle;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (!IsRunning(handle)) return;
  ++_depth;
  Kill(handle._slot, false);
  --_depth;
  Compact();
}

void RoutineScheduler::StopAll(const RoutineOwner* owner) {
  ++_depth;
  const std::size_t n = _order.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t slot = _order[i];
    if (_slots[slot].state == SlotState::Live && _slots[slot].owner == owner) Kill(slot, true);
  }
  --_depth;
  Compact();
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
  if (handle._slot >= _slots.size()) return false;
  const Slot& s = _slots[handle._slot];
  return s.state == SlotState::Live && s.generation == handle._generation;
}

void RoutineScheduler::ResumeFrame() { ResumeAll(Pass::Frame); }

void RoutineScheduler::ResumeEndOfFrame() {
  ++_endOfFramePass;
  ResumeAll(Pass::EndOfFrame);
}

void RoutineScheduler::Clear() {
  ++_depth;
  const std::size_t n = _order.size();
  for (std::size_t i = 0; i < n; ++i) Kill(_order[i], true);
  --_depth;
  Compact();
}

void RoutineScheduler::ResumeAll(Pass pass) {
  if (_inPass) {
    Log::Error("Routines were resumed from inside a routine step; the nested call is ignored");
    return;
  }
  _inPass = true;
  ++_depth;
  // Routines started from here on are appended past n and wait for the next call.
  const std::size_t n = _order.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t slot = _order[i];
    const Slot& s = _slots[slot];
    if (s.state != SlotState::Live || s.running) continue;
    if (!MayResume(s.leaf.promise()._wait, pass)) continue;
    Resume(slot, pass);
  }
  --_depth;
  _inPass = false;
  Compact();
}

// Whether the wait may be over; a predicate wait is asked in Step, under the guard.
bool RoutineScheduler::MayResume(const RoutineWait& wait, Pass pass) const {
  using Kind = RoutineWait::Kind;
  if (pass == Pass::EndOfFrame) return wait.kind == Kind::EndOfFrame && wait.pass < _endOfFramePass;
  if (wait.kind == Kind::EndOfFrame || Time::frameCount() <= wait.frame) return false;
  if (wait.kind == Kind::Seconds) return Time::timeAsDouble() + kTimeTolerance >= wait.until;
  if (wait.kind == Kind::Realtime) return Time::unscaledTimeAsDouble() + kTimeTolerance >= wait.until;
  return true;
}

void RoutineScheduler::Stamp(RoutineWait& wait) const {
  wait.frame = Time::frameCount();
  wait.pass = _endOfFramePass;
  const double seconds = wait.seconds > 0.f ? wait.seconds : 0.0;  // also NaN → 0
  if (wait.kind == RoutineWait::Kind::Seconds) wait.until = Time::timeAsDouble() + seconds;
  if (wait.kind == RoutineWait::Kind::Realtime) wait.until = Time::unscaledTimeAsDouble() + seconds;
}

void RoutineScheduler::Resume(std::uint32_t slot, Pass pass) {
  _slots[slot].running = true;
  bool ended = false;
  const bool ok = GuardedLazy([&] { return Describe(_slots[slot].owner); }, [&] { ended = Step(slot, pass); });
  Slot& s = _slots[slot];
  s.running = false;
  if (!ok || ended || s.state == SlotState::Stopping) Finish(slot);
}

// Resumes the innermost frame and keeps going through nested starts and ends until the routine
// waits again, ends (true), throws or is stopped. Slots are re-read after every resume, since
// the body may start routines and grow the list.
bool RoutineScheduler::Step(std::uint32_t slot, Pass pass) {
  if (pass != Pass::Start) {
    const RoutineWait& wait = _slots[slot].leaf.promise()._wait;
    if (wait.kind == RoutineWait::Kind::Until && !(*wait.predicate)()) return false;
    if (wait.kind == RoutineWait::Kind::While && (*wait.predicate)()) return false;
    if (_slots[slot].state != SlotState::Live) return false;  // the predicate stopped it
  }
  for (;;) {
    const RoutinePromise::Handle leaf = _slots[slot].leaf;
    leaf.promise()._wait = RoutineWait{};
    leaf.resume();
    RoutinePromise& p = leaf.promise();
    // A body that stopped itself and then threw still reports the error.
    if (leaf.done() && p._exception) std::rethrow_exception(std::exchange(p._exception, nullptr));
    Slot& s = _slots[slot];
    if (s.state != SlotState::Live) return false;
    if (leaf.done()) {
      if (!p._parent) return true;
      s.leaf = p._parent;  // the parent continues now
    } else if (p._wait.kind == RoutineWait::Kind::Nested) {
      s.leaf = p._wait.child;  // the child runs now, up to its first wait
    } else {
      Stamp(p._wait);
      return false;
    }
  }
}

void RoutineScheduler::Kill(std::uint32_t slot, bool ownerLeaving) {
  Slot& s = _slots[slot];
  if (s.state != SlotState::Live) return;
  if (s.running) {
    // Its frame is on the call stack: Resume destroys it once the step returns. An owner that
    // is being disabled or destroyed may be gone by then, so an error would not name it.
    ++s.generation;
    --_live;
    s.state = SlotState::Stopping;
    if (ownerLeaving) s.owner = nullptr;
    return;
  }
  Finish(slot);
}

void RoutineScheduler::Finish(std::uint32_t slot) {
  Slot& s = _slots[slot];
  if (s.state == SlotState::Live) {
    ++s.generation;
    --_live;
  }
  const RoutinePromise::Handle root = std::exchange(s.root, {});
  s.leaf = {};
  s.owner = nullptr;
  s.state = SlotState::Dead;
  _dirty = true;
  // Last: destroying the frame runs the body's destructors, which may call back in here.
  if (root) root.destroy();
}

void RoutineScheduler::Compact() {
  if (_depth > 0 || !_dirty) return;
  _dirty = false;
  std::size_t kept = 0;
  for (const std::uint32_t slot : _order) {
    if (_slots[slot].state == SlotState::Dead) {
      _slots[slot].state = SlotState::Free;
      _free.push_back(slot);
    } else {
      _order[kept++] = slot;
    }
  }
  _order.resize(kept);
}

}  // namespace platform
