#pragma once
#include <functional>

namespace platform {

// What a Routine can co_await. Every wait but EndOfFrame lasts at least until the next frame.

// Resumes in the next frame, after Update.
struct NextFrame {};

// Resumes after rendering, at the end of the current frame (the next one if awaited there).
struct EndOfFrame {};

// Resumes in the first frame whose game time (scaled) reaches start + seconds; seconds <= 0
// means the next frame. With time scale 0 it waits until time moves again.
struct WaitSeconds {
  float seconds = 0.f;
};

// Same on unscaled time: ignores the time scale.
struct WaitRealtime {
  float seconds = 0.f;
};

// Checks the predicate once per frame, after Update, starting with the next frame; resumes
// when it returns true. An exception from the predicate ends the routine like one from its body.
struct WaitUntil {
  std::function<bool()> predicate;
};

// The opposite: resumes when the predicate returns false.
struct WaitWhile {
  std::function<bool()> predicate;
};

}  // namespace platform
