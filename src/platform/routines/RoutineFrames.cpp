/*
 * Recycles coroutine frames through free lists private to each thread, so no lock is taken. A
 * frame given back joins the list of the thread returning it. The size passed in alone picks the
 * list, so both calls must get the same one.
 */
#include "platform/routines/RoutineFrames.h"

#include <array>
#include <new>
#include <utility>

namespace platform {
namespace {

constexpr std::size_t kClassSize = 64;
constexpr std::size_t kClasses = kLargestKeptFrame / kClassSize;

// Rounds up: 64 bytes gives class 0, 65 gives 1, 1024 gives 15, the last.
std::size_t ClassOf(std::size_t size) { return (size + kClassSize - 1) / kClassSize - 1; }

// Kept frames, linked through their own storage.
struct KeptFrames {
  struct Cell {
    Cell* next;
  };
  std::array<Cell*, kClasses> heads{};
  ~KeptFrames() {
    for (Cell*& head : heads)
      while (head) ::operator delete(std::exchange(head, head->next));
    Gone() = true;
  }
  static bool& Gone() {
    // Trivially destructible, so still readable after the lists are destroyed; later frames then
    // bypass them.
    thread_local bool gone = false;
    return gone;
  }
  static KeptFrames* Get() {
    if (Gone()) return nullptr;
    thread_local KeptFrames frames;
    return &frames;
  }
};

}  // namespace

void* TakeRoutineFrame(std::size_t size) {
  if (size == 0 || size > kLargestKeptFrame) return ::operator new(size);
  const std::size_t c = ClassOf(size);
  if (KeptFrames* kept = KeptFrames::Get(); kept && kept->heads[c])
    return std::exchange(kept->heads[c], kept->heads[c]->next);
  // Allocates the whole class size, so the block fits any later request of its class.
  return ::operator new((c + 1) * kClassSize);
}

void GiveBackRoutineFrame(void* frame, std::size_t size) noexcept {
  if (!frame) return;
  KeptFrames* kept = size == 0 || size > kLargestKeptFrame ? nullptr : KeptFrames::Get();
  if (!kept) {
    ::operator delete(frame);
    return;
  }
  auto* cell = static_cast<KeptFrames::Cell*>(frame);
  const std::size_t c = ClassOf(size);
  cell->next = kept->heads[c];
  kept->heads[c] = cell;
}

}  // namespace platform
