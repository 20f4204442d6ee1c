#pragma once
#include "foundation/events/Void.h"
#include "platform/data/FieldCodecs.h"

namespace platform {

// Void carries nothing: written as null, read from anything.
template <>
struct FieldCodec<foundation::Void> {
  static constexpr std::string_view kName = "nothing";
  static void FromJson(foundation::Void&, const Json&, LoadContext&) {}
  static void ToJson(const foundation::Void&, Json& out, DumpContext&) { codec::WriteNull(out); }
  static void Copy(foundation::Void&, const foundation::Void&, CopyContext&) {}
};

}  // namespace platform
