#pragma once
#include "platform/data/FieldCodecs.h"
#include "platform/math/AnimationCurve.h"

namespace platform {

// Curves are lists of keys: [time, value] or [time, value, inTangent, outTangent], or objects
// { "time", "value", "inTangent", "outTangent" }. Keys given without tangents get the slopes
// of straight lines to their neighbours, so two such keys make a linear curve.
template <>
struct FieldCodec<AnimationCurve> {
  static constexpr std::string_view kName = "curve";
  static void FromJson(AnimationCurve& v, const Json& j, LoadContext& c);
  static void ToJson(const AnimationCurve& v, Json& out, DumpContext&);
  static void Copy(AnimationCurve& d, const AnimationCurve& s, CopyContext&) { d = s; }
};

}  // namespace platform
