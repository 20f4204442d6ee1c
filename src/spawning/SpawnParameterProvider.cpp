/*
 * Supplies the default for providers that never refuse a place.
 */
#include "spawning/SpawnParameterProvider.h"

namespace spawning {

bool SpawnParameterProvider::TryGetParameters(SpawnParameters& parameters) {
  parameters = GetParameters();
  return true;
}

}  // namespace spawning
