/*
 * Steers virtual cameras from game code: one component takes its follow target from the player
 * announced on the event bus, one returns its camera to the pose read in Start, and one overrides
 * the height that the body stage produced.
 */
#include "player/camera/VirtualCameraTargetSetter.h"

#include "foundation/events/EventKeys.h"
#include "foundation/events/EventManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "player/movement/Player.h"

namespace player {

void VirtualCameraTargetSetter::Awake() {
  _camera = platform::Ref<platform::VirtualCamera>(GetComponent<platform::VirtualCamera>());
  // The callback captures this, so the subscription is kept in _disposal and ended in OnDestroy;
  // otherwise it could be called on a destroyed object.
  foundation::AddTo(foundation::EventManager::Add<Player*>(
                        foundation::GenerateEnumEM::SetPlayer,
                        foundation::TypedAction<Player*>([this](Player* player) { SetPlayer(player); })),
                    _disposal);
}

void VirtualCameraTargetSetter::OnDestroy() { _disposal.Dispose(); }

void VirtualCameraTargetSetter::SetPlayer(Player* player) {
  platform::VirtualCamera* camera = _camera.Get();
  if (!player || !camera) return;
  camera->Follow = platform::Ref<platform::Transform>(player->transform());
}

void VirtualCameraResetter::Start() {
  _camera = platform::Ref<platform::VirtualCamera>(GetComponent<platform::VirtualCamera>());
  _startPosition = transform()->position();
  _startRotation = transform()->rotation();
}

void VirtualCameraResetter::ResetPosition() {
  transform()->SetRotation(_startRotation);
  platform::VirtualCamera* camera = _camera.Get();
  if (!camera) return;
  const platform::Vec3 now = transform()->position();
  // The call takes a shift, not a position: start (2, 5, 0) and now (6, 9, 3) give (-4, 0, -3),
  // with no change of height.
  camera->OnTargetObjectWarped(camera->Follow.Get(),
                               platform::Vec3(_startPosition.x - now.x, 0.f, _startPosition.z - now.z));
}

void LockCameraY::PostBody(platform::VirtualCamera&, platform::Vec3& position, float) {
  if (isActiveAndEnabled()) position.y = YPosition;
}

}  // namespace player
