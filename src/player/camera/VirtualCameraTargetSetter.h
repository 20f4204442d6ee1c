#pragma once
#include "foundation/events/EventDisposal.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/camera/VirtualCameraExtension.h"
#include "utilities/ExtendedMono.h"

namespace player {

class Player;

// Makes the virtual camera on its object follow the player's character once the player is
// announced on the bus (GenerateEnumEM.SetPlayer).
class VirtualCameraTargetSetter : public utilities::ExtendedMono {
  PT_REFLECT(player, VirtualCameraTargetSetter)

 public:
  void SetPlayer(Player* player);

  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Ref<platform::VirtualCamera> _camera;
  foundation::EventDisposal _disposal;
};

// Puts the virtual camera back where it started: the rotation at once, and the follow position
// snapped horizontally (as if the target had jumped), without smoothing.
class VirtualCameraResetter : public platform::Behaviour {
  PT_REFLECT(player, VirtualCameraResetter)

 public:
  void ResetPosition();

  void Start() override;

 private:
  platform::Ref<platform::VirtualCamera> _camera;
  platform::Vec3 _startPosition{0.f};
  platform::Quat _startRotation{1.f, 0.f, 0.f, 0.f};
};

// Pins the virtual camera's height after its body stage.
class LockCameraY : public platform::VirtualCameraExtension {
  PT_REFLECT(player, LockCameraY)

 public:
  float YPosition = 10.f;

  void PostBody(platform::VirtualCamera& vcam, platform::Vec3& position, float deltaTime) override;
  void Fields(platform::FieldVisitor& v) override { v.Field("YPosition", YPosition); }
};

}  // namespace player
