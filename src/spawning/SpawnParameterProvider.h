#pragma once
#include "platform/data/FieldCodecs.h"
#include "platform/scene/Object.h"
#include "spawning/SpawnParameters.h"

namespace spawning {

// A strategy that tells a spawn control where the next copy may go, or refuses. Held by the
// control as a typed value (platform::Poly) so data picks the kind:
//   "ParameterProvider": { "type": "SerialSpawnPointProvider", "_points": [ { "ref": "P0" } ] }
class SpawnParameterProvider : public platform::Reflected {
 public:
  // The base never refuses: GetParameters() and true. Providers that can run out of places
  // return false with default parameters.
  virtual bool TryGetParameters(SpawnParameters& parameters);
  virtual SpawnParameters GetParameters() = 0;
};

}  // namespace spawning
