#pragma once
#include <cstdint>

namespace platform {

// Names one started routine. Cheap to copy; once the routine ends or is stopped the handle goes
// stale (IsRunning reads false) and is never confused with a later routine in the same slot.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  // True for a default-constructed handle (nothing was started).
  bool Empty() const { return _slot == kNoSlot; }
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

 private:
  friend class RoutineScheduler;
  static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;
  RoutineHandle(std::uint32_t slot, std::uint32_t generation) : _slot(slot), _generation(generation) {}

  std::uint32_t _slot = kNoSlot;
  std::uint32_t _generation = 0;
};

}  // namespace platform
