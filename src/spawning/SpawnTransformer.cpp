/*
 * Adjusts copies as a spawner announces them. Awake finds the spawner, OnEnable subscribes to its
 * Spawned callback and OnDisable unsubscribes; in between, OnSpawned passes each copy to
 * Transform. This happens after the copy was placed, so the result overrides the provider's place.
 */
#include "spawning/SpawnTransformer.h"

#include <stdexcept>

#include "platform/data/TypeRegistry.h"
#include "platform/math/Random.h"
#include "spawning/TransformPositionExtensions.h"

namespace spawning {

void SpawnTransformer::Configure(Positioning positioning, Rotating rotating, int rotationStep) {
  // Checked before the assignments, so a throw leaves the earlier settings whole.
  if (!RotationStep::Allows(rotationStep))
    throw std::invalid_argument("SpawnTransformer: " + RotationStep::Refusal(rotationStep));
  _positioning = positioning;
  _rotating = rotating;
  _rotationStep.degrees = rotationStep;
}

void SpawnTransformer::Awake() {
  // A spawner set in data wins. OnEnable subscribes to nothing while _spawner is empty, so this
  // has to run first.
  if (!_spawner) _spawner = platform::Ref<Spawner>(GetComponent<Spawner>());
}

void SpawnTransformer::OnEnable() {
  if (Spawner* spawner = _spawner.Get()) {
    spawner->Callbacks().Spawned.Add({this, &SpawnTransformer::OnSpawned});
    // Remembers the spawner actually subscribed to, so OnDisable removes the callback from that
    // one even if _spawner has changed since.
    _subscribed = _spawner;
  }
}

void SpawnTransformer::OnDisable() {
  if (Spawner* spawner = _subscribed.Get()) spawner->Callbacks().Spawned.Remove({this, &SpawnTransformer::OnSpawned});
  _subscribed.Reset();
}

void SpawnTransformer::OnSpawned(platform::GameObject* spawned) {
  if (spawned) Transform(spawned->transform());
}

void SpawnTransformer::Transform(platform::Transform* target) {
  if (!target) return;
  // Rotating::None ends just the rotation step; the move below still happens.
  Rotate(target);
  Move(target);
}

void SpawnTransformer::Rotate(platform::Transform* target) {
  float angle = 0.f;
  switch (_rotating) {
    case Rotating::None:
      return;
    case Rotating::Random: {
      // Integer division drops the remainder and the upper bound is exclusive: a step of 100 gives
      // 360 / 100 - 1 = 2, so the angle is 0 or 100. A step of 90 gives 3, so 0, 90 or 180.
      const int step = _rotationStep.degrees;  // 1 to 360, so the range below is never reversed
      angle = static_cast<float>(platform::Random::Range(0, 360 / step - 1) * step);
      break;
    }
    case Rotating::OneTurn:
      angle = 90.f;
      break;
    case Rotating::OneCounterTurn:
      angle = -90.f;
      break;
    case Rotating::HalfTurn:
      angle = 180.f;
      break;
  }
  // Reset, then turn about the object's own up axis (world up after the reset).
  target->SetRotation(platform::QuatIdentity);
  target->SetRotation(platform::AngleAxis(angle, target->up()) * target->rotation());
}

void SpawnTransformer::Move(platform::Transform* target) {
  float x = 0.f;
  float z = 0.f;
  switch (_positioning) {
    case Positioning::Random:
      // The limits are 2D, with their y used for local z. Limits of 0 and 2 give 0 to 3; limits
      // left at zero still scatter copies over 0 to 1 on both axes.
      x = platform::Random::Range(_minTranslation.x, _maxTranslation.x + 1.f);
      z = platform::Random::Range(_minTranslation.y, _maxTranslation.y + 1.f);
      break;
    case Positioning::Start:
      x = _minTranslation.x;
      z = _minTranslation.y;
      break;
    case Positioning::Middle:
      // Leaves x and z at 0, the parent's origin, which is not the midpoint between the two
      // limits.
      break;
    case Positioning::End:
      x = _maxTranslation.x;
      z = _maxTranslation.y;
      break;
  }
  // Replaces the local x and z that came from the provider's place; the empty middle argument
  // keeps the height.
  TransformPositionExtensions::ChangeLocalPosition(target, x, std::nullopt, z);
}

void SpawnTransformer::Fields(platform::FieldVisitor& v) {
  v.Field("_positioning", _positioning);
  v.Field("_rotating", _rotating);
  v.Field("_rotationStep", _rotationStep);
  v.Field("_minTranslation", _minTranslation);
  v.Field("_maxTranslation", _maxTranslation);
  v.Field("_spawner", _spawner);
}

}  // namespace spawning
