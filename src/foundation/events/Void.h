#pragma once

namespace foundation {

// Stands for "no value" where a one-argument callback is required (the typed bus channel with
// T = Void is a channel of its own, distinct from the no-argument one).
struct Void {
  friend constexpr bool operator==(Void, Void) { return true; }
};

}  // namespace foundation
