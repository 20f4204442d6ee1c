#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "loot/currency/CanvasMovementAnimation.h"
#include "loot/currency/MovementAnimationParameters.h"
#include "platform/camera/Camera.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"

namespace loot {

// Flies scene objects (currency pickups) towards a user-interface element, usually the coin
// counter. The destination is recomputed every frame, so it moves with the world camera.
// The newest animator in the scene is Instance().
class CanvasAnimator : public platform::Behaviour {
  PT_REFLECT(loot, CanvasAnimator)

 public:
  static CanvasAnimator* Instance() { return _instance.Get(); }
  static void ResetStatics() { _instance.Reset(); }

  // Starts a flight of the source's object; onComplete runs on arrival.
  void MoveTo(platform::Behaviour* source, std::function<void()> onComplete);
  // The target's screen point (through the UI camera; without one the target is on an overlay
  // canvas, whose world units are screen pixels), cast from the game camera (default: the main
  // camera) and taken Distance along the ray. Empty without a target or a game camera.
  std::optional<platform::Vec3> GetWorldPosition() const;

  MovementAnimationParameters& parameters() { return _parameters; }
  void SetTarget(platform::Transform* target) { _target = platform::Ref<platform::Transform>(target); }
  void SetCameras(platform::Camera* game, platform::Camera* ui);
  const std::vector<std::shared_ptr<CanvasMovementAnimation>>& animations() const { return _animations; }

  void Awake() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  static platform::Ref<CanvasAnimator> _instance;

  platform::Ref<platform::Transform> _target;
  platform::Ref<platform::Camera> _gameCamera;
  platform::Ref<platform::Camera> _uiCamera;
  MovementAnimationParameters _parameters;
  // Every flight started; finished ones stay (disposed, holding nothing).
  std::vector<std::shared_ptr<CanvasMovementAnimation>> _animations;
};

}  // namespace loot
