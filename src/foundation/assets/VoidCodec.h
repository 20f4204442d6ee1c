#pragma once
#include "foundation/events/Void.h"
#include "platform/data/FieldCodecs.h"

namespace platform {

// Void carries nothing: written as null, read from anything.
template <>
struct FieldCodec<foundation::Void> {
  static constexpr std::string_view kName = "nothing";
  static void FromJson(foundation::Void&, const Json&, LoadContext&) {}
  static Json ToJson(const foundation::Void&, DumpContext&) { return nullptr; }
  static void Copy(foundation::Void&, const foundation::Void&, CopyContext&) {}
};

}  // namespace platform
