/*
 * Passes a behaviour's enabled flag and routine requests on to the current engine, which runs the
 * lifecycle callbacks and the routines.
 */
#include "platform/scene/Behaviour.h"

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

namespace platform {

Behaviour::~Behaviour() {
  if (_slot != -1) {
    if (Engine* e = Engine::TryCurrent()) e->routines().StopAll(this);
  }
}

void Behaviour::SetEnabled(bool value) {
  if (_enabled == value) return;
  _enabled = value;
  if (Engine* e = Engine::TryCurrent(); e && gameObject()) e->SyncBehaviour(this);
}

bool Behaviour::isActiveAndEnabled() const { return _enabled && gameObject() && gameObject()->activeInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  // The flag is set just before OnEnable and cleared just before OnDisable, so a routine may start
  // inside OnEnable but not inside Awake or OnDisable.
  if (!_enabledCalled) {
    Log::Warning("A routine cannot start on an inactive or disabled behaviour: " + DescribeForLog());
    return {};
  }
  return Engine::Current().routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
  if (Engine* e = Engine::TryCurrent()) e->routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
  if (Engine* e = Engine::TryCurrent()) e->routines().StopAll(this);
}

}  // namespace platform
