/*
 * Loads and saves a rotation step as a whole number, reporting a value outside the allowed range
 * as a load failure.
 */
#include "spawning/RotationStep.h"

namespace spawning {

std::string RotationStep::Refusal(int degrees) {
  return "the rotation step must be " + std::to_string(kMin) + " to " + std::to_string(kMax) + " degrees, got " +
         std::to_string(degrees);
}

}  // namespace spawning

void platform::FieldCodec<spawning::RotationStep>::FromJson(spawning::RotationStep& v, const platform::Json& j,
                                                            platform::LoadContext& c) {
  // Starts outside the allowed range, so a value left unset by the int codec is refused too.
  int degrees = 0;
  FieldCodec<int>::FromJson(degrees, j, c);
  // Both ends are allowed: 1 and 360 pass, 0 and 361 fail. SpawnTransformer::Rotate divides by
  // this step.
  if (!spawning::RotationStep::Allows(degrees)) c.Fail(spawning::RotationStep::Refusal(degrees));
  v.degrees = degrees;
}

void platform::FieldCodec<spawning::RotationStep>::ToJson(const spawning::RotationStep& v, platform::Json& out,
                                                          platform::DumpContext& c) {
  FieldCodec<int>::ToJson(v.degrees, out, c);
}
