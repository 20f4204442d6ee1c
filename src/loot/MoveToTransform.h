#pragma once
#include <functional>

#include "loot/MovementTypeBase.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"

namespace loot {

// Flies its object to a target transform, once per frame, along a parabola. The flight ends when
// the object comes within _minimumDistance of the target's current position (at the latest when
// its progress reaches 1); then the completion runs once. A speed of 0 or below lands on the next
// frame: every flight ends, so no item is left collected in mid-air. A target destroyed
// mid-flight stops the flight where it is, without the completion.
class MoveToTransform : public platform::Behaviour {
  PT_REFLECT(loot, MoveToTransform)

 public:
  platform::Ref<platform::Transform> Target;

  // Starts a flight; a flight under way is replaced without its completion.
  void StartMoveTo(platform::Transform* target, float speed, std::function<void()> onComplete);
  // The flight goes on, but its completion will not run.
  void ForgetCompletion() { _completeAction = nullptr; }
  static float CalculateFullDistance(platform::Vec3 a, platform::Vec3 b) { return platform::Distance(a, b); }
  bool IsFinished() const { return _isFinished; }
  const ParabolaMovement& Movement() const { return _movementType; }

  void Update() override;
  void Fields(platform::FieldVisitor& v) override;
  // No flight under way: no target, finished, no arrival action.
  void OnReturnedToPool() override;

 private:
  ParabolaMovement _movementType;
  float _minimumDistance = 0.2f;
  bool _isFinished = true;
  std::function<void()> _completeAction;
};

}  // namespace loot
