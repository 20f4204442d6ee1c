#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "loot/currency/CanvasMovementAnimation.h"
#include "loot/currency/MovementAnimationParameters.h"
#include "platform/camera/Camera.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/ui/RectTransform.h"

namespace loot {

// Flies scene objects (currency pickups) towards a user-interface element, usually the coin
// counter. The destination is recomputed every frame, so it moves with the world camera.
// With a _hudCoin (a coin image on an overlay canvas, kept switched off) a flight is drawn on
// the interface instead: the pickup's own model hides at once and a copy of the image flies from
// the pickup's screen point to the target in _hudFlightTime; its landing completes the flight.
// The copies go under the canvas element that holds the animator and are reused.
// The newest animator in the scene is Instance().
class CanvasAnimator : public platform::Behaviour {
  PT_REFLECT(loot, CanvasAnimator)

 public:
  static CanvasAnimator* Instance() { return _instance.Get(); }
  static void ResetStatics() { _instance.Reset(); }

  // Starts a flight of the source's object; onComplete runs on arrival, and only while the source
  // is still the same live component (so it may hold the source by plain pointer).
  void MoveTo(platform::Behaviour* source, std::function<void()> onComplete);
  // The target's screen point (through the UI camera; without one the target is on an overlay
  // canvas, whose world units are screen pixels), cast from the game camera (default: the main
  // camera) and taken Distance along the ray. Empty without a target or a game camera.
  std::optional<platform::Vec3> GetWorldPosition() const;

  MovementAnimationParameters& parameters() { return _parameters; }
  void SetTarget(platform::Transform* target) { _target = platform::Ref<platform::Transform>(target); }
  void SetCameras(platform::Camera* game, platform::Camera* ui);
  void SetHudCoin(platform::RectTransform* coin) { _hudCoin = platform::Ref<platform::RectTransform>(coin); }
  const std::vector<std::shared_ptr<CanvasMovementAnimation>>& animations() const { return _animations; }
  // Coin images flying on the interface now.
  int HudFlightsUnderWay() const { return _hudFlights; }

  void Awake() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  // One coin image under way. Slots are kept and reused, so a flight's landing callback holds
  // only the animator and its slot's index (small enough for std::function's own storage).
  struct HudFlight {
    platform::Ref<platform::RectTransform> coin;
    platform::Ref<platform::Behaviour> source;
    std::function<void()> onComplete;
    bool underWay = false;
  };

  static platform::Ref<CanvasAnimator> _instance;

  bool FlyOnHud(platform::Behaviour* source, std::function<void()>& onComplete);
  bool IsFlyingOnHud(const platform::Behaviour* source) const;
  std::uint32_t FreeHudFlightSlot();
  void LandOnHud(std::uint32_t slot);
  platform::RectTransform* TakeHudCoin();

  platform::Ref<platform::Transform> _target;
  platform::Ref<platform::Camera> _gameCamera;
  platform::Ref<platform::Camera> _uiCamera;
  MovementAnimationParameters _parameters;
  // Every flight started; finished ones stay (disposed, holding nothing).
  std::vector<std::shared_ptr<CanvasMovementAnimation>> _animations;
  platform::Ref<platform::RectTransform> _hudCoin;
  float _hudFlightTime = 0.5f;
  std::vector<platform::Ref<platform::RectTransform>> _idleHudCoins;
  std::vector<HudFlight> _hudFlightSlots;
  int _hudFlights = 0;
};

}  // namespace loot
