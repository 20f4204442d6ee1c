/*
 * Holds the camera target and drives the camera states from it. A target arrives from loaded
 * fields, a SetTarget call or the SetPlayer event; the current state then reads FollowPoint() and
 * moves the rig when UpdateState runs. That call comes from FixedUpdate or LateUpdate depending on
 * the mode, and is skipped while the game is paused. Each target change is also passed to the
 * virtual camera.
 */
#include "player/camera/CameraManager.h"

#include "foundation/events/EventKeys.h"
#include "foundation/events/EventManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "player/camera/CameraAnimator.h"
#include "player/camera/CameraHolder.h"
#include "player/camera/CameraMover.h"
#include "player/camera/CameraRotator.h"
#include "player/camera/CameraStateSwitcher.h"
#include "player/movement/Player.h"
#include "ui/GameLogic.h"

namespace player {

// Points to the rig whose Awake ran last; a second rig takes the place of the first.
platform::Ref<CameraManager> CameraManager::_instance;

namespace {
template <class T>
void FindInChildren(platform::Behaviour& self, platform::Ref<T>& part) {
  // Only an empty reference is searched for, so a part set in the data wins over one found in the
  // children.
  if (!part) part = platform::Ref<T>(self.GetComponentInChildren<T>(true));
}
}  // namespace

void CameraManager::Awake() {
  _instance = platform::Ref<CameraManager>(this);
  Reset();
  // The handler captures this, so the subscription is kept in _disposal and ended in OnDestroy. It
  // follows Reset so that an announced player finds the virtual camera already looked up.
  foundation::AddTo(foundation::EventManager::Add<Player*>(
                        foundation::GenerateEnumEM::SetPlayer,
                        foundation::TypedAction<Player*>([this](Player* player) { OnPlayerAnnounced(player); })),
                    _disposal);
  // With no loaded target the call is skipped, which leaves the virtual camera's own Follow as it
  // was instead of clearing it.
  if (_targetTransform || _targetBody) UpdateCameraFollow();
}

void CameraManager::Reset() {
  FindInChildren(*this, _holder);
  FindInChildren(*this, _stateSwitcher);
  FindInChildren(*this, _mover);
  FindInChildren(*this, _rotator);
  FindInChildren(*this, _animator);
  FindInChildren(*this, _virtualCamera);
}

void CameraManager::OnEnable() {
  // The child search covers a holder whose camera reference is still empty, for instance because
  // its Awake has not run yet.
  platform::Camera* camera =
      _holder && _holder->Main() ? _holder->Main() : GetComponentInChildren<platform::Camera>(true);
  platform::CameraBrain* brain = camera ? camera->GetComponent<platform::CameraBrain>() : nullptr;
  // Only a brain found enabled is remembered, so OnDisable does not switch on one that was already
  // off.
  if (brain && brain->enabled()) {
    brain->SetEnabled(false);
    _silencedBrain = platform::Ref<platform::CameraBrain>(brain);
  }
}

void CameraManager::OnDisable() {
  if (platform::CameraBrain* brain = _silencedBrain.Get()) brain->SetEnabled(true);
  _silencedBrain.Reset();
}

void CameraManager::OnDestroy() { _disposal.Dispose(); }

void CameraManager::OnPlayerAnnounced(Player* player) {
  if (player) SetTarget(player->gameObject());
}

bool CameraManager::IsPaused() const {
  const ui::GameLogic* logic = ui::GameLogic::Instance();
  return logic && logic->IsPaused();
}

void CameraManager::FixedUpdate() {
  if (_mode != CameraMode::PhysicsBody || IsPaused()) return;
  if (CameraStateSwitcher* states = _stateSwitcher.Get()) states->UpdateState(platform::Time::fixedDeltaTime());
}

void CameraManager::LateUpdate() {
  if (IsPaused()) return;
  // Counted before the mode check, so focus time runs out in both modes, but not during a pause.
  // FocusOn(p, 2) with frames of 0.5 s reaches 0 in the fourth LateUpdate, and the state update of
  // that same frame already follows the target again.
  if (_focusLeft > 0.f) _focusLeft -= platform::Time::deltaTime();
  if (_mode != CameraMode::Transform) return;
  if (CameraStateSwitcher* states = _stateSwitcher.Get()) states->UpdateState(platform::Time::deltaTime());
}

// A new call replaces the running focus; zero or negative seconds end it.
void CameraManager::FocusOn(platform::Vec3 point, float seconds) {
  _focusPoint = point;
  _focusLeft = seconds;
}

void CameraManager::SetTarget(platform::GameObject* target) {
  if (!target) {
    SetTargetTransform(nullptr);
    return;
  }
  platform::Rigidbody* body = target->GetComponent<platform::Rigidbody>();
  // An object without a rigid body is followed through its transform even in PhysicsBody mode.
  if (_mode == CameraMode::PhysicsBody && body)
    SetTargetBody(body);
  else
    SetTargetTransform(target->transform());
}

void CameraManager::SetTarget(platform::Rigidbody* target) {
  // Null goes this way in either mode, which clears both targets without dereferencing it.
  if (_mode == CameraMode::PhysicsBody || !target)
    SetTargetBody(target);
  else
    SetTargetTransform(target->transform());
}

void CameraManager::SetTargetTransform(platform::Transform* target) {
  _targetTransform = platform::Ref<platform::Transform>(target);
  // At most one target is kept. GetTargetPosition checks the transform first, so a leftover
  // transform would hide a newly set body.
  _targetBody.Reset();
  UpdateCameraFollow();
}

void CameraManager::SetTargetBody(platform::Rigidbody* target) {
  _targetBody = platform::Ref<platform::Rigidbody>(target);
  _targetTransform.Reset();
  UpdateCameraFollow();
}

platform::Vec3 CameraManager::GetTargetPosition() const {
  if (_targetTransform) return _targetTransform->position();
  if (_targetBody) return _targetBody->position();
  return platform::Vec3Zero;
}

// The virtual camera follow is handed the same target, ready to take over when the rig is off.
void CameraManager::UpdateCameraFollow() {
  if (!_virtualCamera) return;
  if (_targetTransform)
    _virtualCamera->Follow = _targetTransform;
  else if (_targetBody)
    _virtualCamera->Follow = platform::Ref<platform::Transform>(_targetBody->transform());
  else
    _virtualCamera->Follow.Reset();
}

void CameraManager::Fields(platform::FieldVisitor& v) {
  v.Field("_holder", _holder);
  v.Field("_stateSwitcher", _stateSwitcher);
  v.Field("_mover", _mover);
  v.Field("_rotator", _rotator);
  v.Field("_animator", _animator);
  v.Field("_mode", _mode);
  v.Field("_targetTransform", _targetTransform);
  v.Field("_targetBody", _targetBody);
  v.Field("_virtualCamera", _virtualCamera);
}

}  // namespace player
