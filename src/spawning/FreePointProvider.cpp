/*
 * Finds the first unoccupied spawn point by checking the points in order.
 */
#include "spawning/FreePointProvider.h"

#include "platform/data/TypeRegistry.h"

namespace spawning {

bool FreePointProvider::TryGetParameters(SpawnParameters& parameters) {
  // Later changes to _points are not picked up once this list has entries.
  if (Containers.empty()) {
    Containers.reserve(_points.size());
    for (const auto& point : _points) Containers.push_back(Container{point});
  }
  if (!FirstFree()) {
    parameters = SpawnParameters();
    return false;
  }
  // Nothing is reserved here: until a child is attached, the next query returns the same point.
  parameters = GetParameters();
  return true;
}

SpawnParameters FreePointProvider::GetParameters() {
  const Container* free = FirstFree();
  return free ? ParametersAt(free->Point.Get(), true) : SpawnParameters();
}

const FreePointProvider::Container* FreePointProvider::FirstFree() const {
  for (const Container& c : Containers)
    if (c.Free()) return &c;
  return nullptr;
}

}  // namespace spawning
