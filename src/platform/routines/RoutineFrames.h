#pragma once
#include <cstddef>

namespace platform {

// Storage of routine coroutine frames: freed frames are kept, per size class of 64 bytes up to
// kLargestKeptFrame, and handed to the next routine of that class, so starting a routine in
// steady play allocates nothing. Larger frames go to the heap. Kept frames go back to the heap
// when the thread ends.
inline constexpr std::size_t kLargestKeptFrame = 1024;
void* TakeRoutineFrame(std::size_t size);
void GiveBackRoutineFrame(void* frame, std::size_t size) noexcept;

}  // namespace platform
