#pragma once
#include <string>

#include "platform/data/FieldCodecs.h"

namespace spawning {

// The gap in whole degrees between the angles a random rotation picks from: 1 to 360, so there
// is always at least one angle (0) within one turn. Data with any other step fails to load.
struct RotationStep {
  static constexpr int kMin = 1;
  static constexpr int kMax = 360;

  int degrees = 45;

  static bool Allows(int degrees) { return degrees >= kMin && degrees <= kMax; }
  // Why `degrees` is refused, e.g. "the rotation step must be 1 to 360 degrees, got 400".
  static std::string Refusal(int degrees);
};

}  // namespace spawning

// Read and written as a plain whole number.
template <>
struct platform::FieldCodec<spawning::RotationStep> {
  static constexpr std::string_view kName = "integer";
  static void FromJson(spawning::RotationStep& v, const platform::Json& j, platform::LoadContext& c);
  static void ToJson(const spawning::RotationStep& v, platform::Json& out, platform::DumpContext& c);
  static void Copy(spawning::RotationStep& d, const spawning::RotationStep& s, platform::CopyContext&) { d = s; }
};
