/*
 * Polls two keys each update and steps the current rig's state switcher, doing nothing while there
 * is no rig or switcher.
 */
#include "player/camera/CameraManagerDebug.h"

#include "platform/data/TypeRegistry.h"
#include "platform/input/Input.h"
#include "player/camera/CameraManager.h"
#include "player/camera/CameraStateSwitcher.h"

namespace player {

void CameraManagerDebug::Update() {
  CameraManager* manager = CameraManager::Instance();
  CameraStateSwitcher* states = manager ? manager->States() : nullptr;
  if (!states) return;
  // If both keys go down in one frame, the next state wins.
  if (platform::Input::GetKeyDown(_nextStateKey))
    states->SetNextState();
  else if (platform::Input::GetKeyDown(_previousStateKey))
    states->SetPreviousState();
}

}  // namespace player
