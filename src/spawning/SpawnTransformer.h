#pragma once
#include "platform/scene/RefCodec.h"
#include "spawning/RotationStep.h"
#include "spawning/Spawner.h"

namespace spawning {

// Re-orients and then offsets every copy its spawner makes, while it is enabled.
//
// Rotation: the copy's world rotation is reset and turned about world up by the chosen angle
// (Random: n * _rotationStep with 0 <= n < 360 / _rotationStep - 1, so with a step of 45 the
// last step, 315, is never chosen, and a step above 120 always gives 0; None leaves the rotation
// alone). The step is 1 to 360 degrees: other steps fail the load.
// Position: local x and z under the copy's parent (local y kept): Random draws x in
// [min.x, max.x + 1] and z in [min.y, max.y + 1]; Start is min, Middle is (0, 0), End is max.
class SpawnTransformer : public platform::Behaviour {
  PT_REFLECT(spawning, SpawnTransformer)

 public:
  enum class Positioning { Random = 0, Start = 1, Middle = 2, End = 3 };
  enum class Rotating { Random = 0, None = 1, OneTurn = 2, OneCounterTurn = 3, HalfTurn = 4 };

  // Applies the rotation, then the position, to `target`.
  void Transform(platform::Transform* target);

  // Throws std::invalid_argument for a rotation step outside 1 to 360.
  void Configure(Positioning positioning, Rotating rotating, int rotationStep = 45);
  void SetTranslation(platform::Vec2 min, platform::Vec2 max) {
    _minTranslation = min;
    _maxTranslation = max;
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  void OnSpawned(platform::GameObject* spawned);
  void Rotate(platform::Transform* target);
  void Move(platform::Transform* target);

  Positioning _positioning = Positioning::Random;
  Rotating _rotating = Rotating::Random;
  RotationStep _rotationStep;
  platform::Vec2 _minTranslation{0.f};
  platform::Vec2 _maxTranslation{0.f};
  platform::Ref<Spawner> _spawner;
  platform::Ref<Spawner> _subscribed;
};

}  // namespace spawning
