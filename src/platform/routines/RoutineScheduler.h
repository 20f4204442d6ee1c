#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/routines/Routine.h"

namespace platform {

// Runs routines the way a component engine does. The frame loop calls ResumeFrame once per
// frame after Update and ResumeEndOfFrame after rendering. Routines resume in start order.
//
// A routine stopped while it is running (from its own body, or from anything it calls) is only
// marked; its frame is destroyed once control is back in the scheduler. Stopping a routine that
// awaits a nested one destroys both. Every resume step runs under the guard: an exception ends
// that routine, is logged with its owner's GuardContext(), and the others go on.
//
// Steady state allocates nothing: the lists are reused vectors; only starting a routine
// allocates (its coroutine frame, and list growth past the largest count seen).
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the body at once up to its first wait. An empty routine, or one that ends before
  // waiting, gives a handle that is already not running. `owner` may be null.
  RoutineHandle Start(RoutineOwner* owner, Routine routine);
  void Stop(const RoutineHandle& handle);
  // Stops every routine started on `owner` (called when its behaviour is disabled or destroyed).
  void StopAll(const RoutineOwner* owner);
  bool IsRunning(const RoutineHandle& handle) const;

  // Resumes routines whose NextFrame / WaitSeconds / WaitRealtime / WaitUntil / WaitWhile is
  // over. Each routine resumes at most once per call; routines started during the call wait
  // for the next one.
  void ResumeFrame();
  // Resumes routines waiting for EndOfFrame.
  void ResumeEndOfFrame();

  // Routines running (started, not ended, not stopped).
  std::size_t Count() const { return _live; }
  // Stops everything.
  void Clear();

 private:
  enum class SlotState : std::uint8_t { Free, Live, Stopping, Dead };
  enum class Pass : std::uint8_t { Start, Frame, EndOfFrame };

  struct Slot {
    RoutinePromise::Handle root;  // owned
    RoutinePromise::Handle leaf;  // innermost nested routine: the one to resume
    const RoutineOwner* owner = nullptr;
    std::uint32_t generation = 0;
    SlotState state = SlotState::Free;
    bool running = false;  // its frames are on the call stack
  };

  bool MayResume(const RoutineWait& wait, Pass pass) const;
  void Stamp(RoutineWait& wait) const;
  void Resume(std::uint32_t slot, Pass pass);
  bool Step(std::uint32_t slot, Pass pass);
  void ResumeAll(Pass pass);
  void Kill(std::uint32_t slot, bool ownerLeaving);
  void Finish(std::uint32_t slot);
  void Compact();

  std::vector<Slot> _slots;
  std::vector<std::uint32_t> _free;
  std::vector<std::uint32_t> _order;  // slots in start order; dead ones until Compact
  std::size_t _live = 0;
  int _depth = 0;  // > 0 while _order is being walked: compaction waits
  bool _dirty = false;
  bool _inPass = false;
  std::uint64_t _endOfFramePass = 0;
};

}  // namespace platform
