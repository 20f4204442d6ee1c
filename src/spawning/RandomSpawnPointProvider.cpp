/*
 * Picks a random listed point for a spawn and gives it a random rotation. TryGetParameters redraws
 * through GetParameters while the optional condition rejects the position.
 */
#include "spawning/RandomSpawnPointProvider.h"

#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"

namespace spawning {

bool RandomSpawnPointProvider::TryGetParameters(SpawnParameters& parameters) {
  parameters = GetParameters();
  if (const IPositionCondition* condition = _positionCondition.get()) {
    // The first draw is not counted: with the default limit of 10, up to 11 draws are made. A
    // redraw replaces the rotation as well, though the condition sees just the position.
    for (int i = 0; i < _maxSearchesCount && !condition->IsMet(parameters.Position); ++i) parameters = GetParameters();
  }
  return true;
}

SpawnParameters RandomSpawnPointProvider::GetParameters() {
  SpawnParameters p;
  if (_points.empty()) {
    platform::Log::Error("RandomSpawnPointProvider: no spawn points are set");
    return p;
  }
  const int index = platform::Random::Range(0, static_cast<int>(_points.size()));
  // A point that no longer resolves leaves the position at the origin; the rotation is still
  // drawn.
  if (platform::Transform* point = _points[static_cast<std::size_t>(index)].Get()) p.Position = point->position();
  p.Rotation = GetRotation();
  return p;
}

platform::Quat RandomSpawnPointProvider::GetRotation() const {
  // Separate statements fix the draw order; as constructor arguments the three calls could be
  // evaluated in an unspecified order.
  const float x = platform::Random::Range(_minAngles.X, _maxAngles.X);
  const float y = platform::Random::Range(_minAngles.Y, _maxAngles.Y);
  const float z = platform::Random::Range(_minAngles.Z, _maxAngles.Z);
  return platform::QuatFromEuler(platform::Vec3(x, y, z));
}

}  // namespace spawning
