/*
 * Puts a camera state on the switcher that CameraManager holds, then goes back to the first state
 * when Release is called or when a positive hold time has run out in Update.
 */
#include "player/camera/CameraStateShot.h"

#include "platform/data/TypeRegistry.h"
#include "platform/time/Time.h"
#include "player/camera/CameraManager.h"
#include "player/camera/CameraStateSwitcher.h"

namespace player {

namespace {
CameraStateSwitcher* Switcher() {
  CameraManager* manager = CameraManager::Instance();
  return manager ? manager->States() : nullptr;
}
}  // namespace

void CameraStateShot::Show() {
  CameraStateSwitcher* states = Switcher();
  if (!states || !_state) return;
  states->TryChangeState(_state.get());
  _showing = true;
  _elapsed = 0.f;
}

void CameraStateShot::Release() {
  if (!_showing) return;
  _showing = false;
  CameraStateSwitcher* states = Switcher();
  // A state taken by someone else since Show is left alone.
  if (states && states->State() == _state.get()) states->SetFirstState();
}

void CameraStateShot::Update() {
  if (!_showing || !(_holdTime > 0.f)) return;
  _elapsed += platform::Time::deltaTime();
  if (_elapsed >= _holdTime) Release();
}

}  // namespace player
