/*
 * Passes haptic requests on to one process-wide back-end, which is never null because a null
 * replacement turns into a NullHapticsBackend. Init prepares the current back-end at most once,
 * and swapping it makes a new Init necessary.
 */
#include "platform/haptics/Haptics.h"

namespace platform {

namespace {
struct State {
  std::unique_ptr<HapticsBackend> backend = std::make_unique<NullHapticsBackend>();
  bool initialised = false;
};
State& G() {
  static State state;
  return state;
}
}  // namespace

void Haptics::Init() {
  if (G().initialised) return;
  G().initialised = true;
  G().backend->Init();
}

void Haptics::Vibrate(HapticKind kind) { G().backend->Vibrate(kind); }
bool Haptics::HasVibrator() { return G().backend->HasVibrator(); }

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
  if (!backend) backend = std::make_unique<NullHapticsBackend>();
  G().backend = std::move(backend);
  // The new back-end has not been prepared yet, so the next Init must reach it.
  G().initialised = false;
}

HapticsBackend& Haptics::backend() { return *G().backend; }
NullHapticsBackend* Haptics::null() { return dynamic_cast<NullHapticsBackend*>(G().backend.get()); }
void Haptics::ResetStatics() { SetBackend(nullptr); }

}  // namespace platform
