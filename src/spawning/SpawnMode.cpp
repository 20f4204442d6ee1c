/*
 * Links a spawn mode to its control, looking the control up on first use.
 */
#include "spawning/SpawnMode.h"

#include "spawning/SpawnControl.h"

namespace spawning {

SpawnControl* SpawnMode::Control() {
  // Goes through the virtual Reset, so an override also decides this fallback.
  if (!_control) Reset();
  return _control.Get();
}

void SpawnMode::Reset() { SetControl(GetComponent<SpawnControl>()); }

void SpawnMode::SetControl(SpawnControl* control) { _control = platform::Ref<SpawnControl>(control); }

}  // namespace spawning
