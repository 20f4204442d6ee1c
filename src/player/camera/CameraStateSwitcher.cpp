/*
 * Blends the camera between shared state assets. TryChangeState keeps the values reached so far as
 * the start of a change, and AdvanceTransition moves the smoothing, the offset and the field of
 * view from there to the current state's values. UpdateState does that before it runs the state,
 * so the state works with this frame's blended values. Start captures the rig pose that
 * ResetStates puts back, so it has to run before a reset.
 */
#include "player/camera/CameraStateSwitcher.h"

#include <stdexcept>

#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "player/camera/CameraHolder.h"
#include "player/camera/CameraManager.h"

namespace player {

namespace {
// A change counts as done this close to its end, so that summed frame times reach it.
constexpr float kEndTolerance = 1e-4f;
}  // namespace

void CameraStateSwitcher::Start() {
  platform::Transform* rig = Rig();
  _initialState = {rig->position(), rig->rotation()};
  if (_states.empty()) throw std::runtime_error(DescribeForLog() + ": _states is empty; add at least one camera state");
  InitStates();
  CameraState* first = _states.front().get();
  _state = first;
  _transitioning = false;
  // An empty slot at the front of the list leaves no current state, and UpdateState then does
  // nothing until a change succeeds.
  _smoothSpeed = first ? first->smoothSpeed : 0.f;
  _smoothedOffset = first ? first->offset : platform::Vec3(0.f);
  if (first) ApplyFieldOfView(first->fov);
}

void CameraStateSwitcher::InitStates() {
  for (auto& state : _states)
    if (state) state->Init(this);
}

void CameraStateSwitcher::UpdateState(float delta) {
  AdvanceTransition(delta);
  if (!_state || _isFreezed) return;
  _state->OnUpdate(delta);
}

void CameraStateSwitcher::TryChangeState(CameraState* state) {
  if (!state) return;
  _fromSpeed = _smoothSpeed;
  _fromOffset = _smoothedOffset;
  CameraManager* manager = CameraManager::Instance();
  const platform::Camera* camera = manager && manager->Holder() ? manager->Holder()->Main() : nullptr;
  // Without a camera to read, the glide starts at the new state's own field of view, so that part
  // stays constant.
  _fromFov = camera ? camera->fieldOfView : state->fov;
  _state = state;
  // Needed for a state that is not in _states, which InitStates does not reach.
  state->Init(this);
  _transitionElapsed = 0.f;
  _transitioning = true;
  // A transition time of zero or less is finished here, without waiting for the next update.
  if (!(state->transitionTime > 0.f)) AdvanceTransition(0.f);
}

void CameraStateSwitcher::AdvanceTransition(float delta) {
  if (!_transitioning || !_state) return;
  if (delta > 0.f) _transitionElapsed += delta;
  const float time = _state->transitionTime;
  float u = time > 0.f ? _transitionElapsed / time : 1.f;
  if (u >= 1.f - kEndTolerance) u = 1.f;
  // The easing has zero slope at both ends: u = 0.25 gives 0.0625 * 2.5 = 0.15625, and u = 0.5
  // gives 0.5.
  const float v = platform::Clamp01(u * u * (3.f - 2.f * u));
  _smoothSpeed = _fromSpeed + (_state->smoothSpeed - _fromSpeed) * v;
  _smoothedOffset = _fromOffset + (_state->offset - _fromOffset) * v;
  ApplyFieldOfView(_fromFov + (_state->fov - _fromFov) * v);
  if (u >= 1.f) _transitioning = false;
}

void CameraStateSwitcher::ApplyFieldOfView(float fov) {
  CameraManager* manager = CameraManager::Instance();
  if (platform::Camera* camera = manager && manager->Holder() ? manager->Holder()->Main() : nullptr)
    camera->fieldOfView = fov;
}

int CameraStateSwitcher::IndexOfCurrent() const {
  for (std::size_t i = 0; i < _states.size(); ++i)
    if (_states[i] == _state) return static_cast<int>(i);
  return -1;
}

void CameraStateSwitcher::SetNextState() {
  const int index = IndexOfCurrent();
  // A current state outside the list has no neighbour, so the step goes to the first state.
  if (!_state || index < 0) {
    SetFirstState();
    return;
  }
  TryChangeState(_states[(index + 1) % _states.size()].get());
}

void CameraStateSwitcher::SetPreviousState() {
  if (_states.empty()) return;
  const int index = IndexOfCurrent();
  const int count = static_cast<int>(_states.size());
  // Adding count before the remainder keeps the index from going negative: with 3 states, index 0
  // gives (0 + 3 - 1) % 3 = 2. A current state outside the list leads to the last one.
  TryChangeState(_states[index < 0 ? count - 1 : (index + count - 1) % count].get());
}

void CameraStateSwitcher::SetFirstState() {
  if (!_states.empty()) TryChangeState(_states.front().get());
}

void CameraStateSwitcher::ResetStates() {
  Rig()->SetPositionAndRotation(_initialState.position, _initialState.rotation);
}

platform::Transform* CameraStateSwitcher::Rig() {
  CameraManager* manager = CameraManager::Instance();
  return manager ? manager->transform() : transform();
}

void CameraStateSwitcher::Fields(platform::FieldVisitor& v) { v.Field("_states", _states); }

}  // namespace player
