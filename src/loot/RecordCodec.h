#pragma once
#include "platform/data/FieldCodecs.h"

namespace loot {

// Field codec for a record that has virtual functions (an interface or an abstract base) but is
// still embedded by value: read, written and copied through its Fields list like a plain record.
//   template <> struct platform::FieldCodec<loot::ItemModel> : loot::RecordCodec<loot::ItemModel> {};
template <class T>
struct RecordCodec {
  static constexpr std::string_view kName = "record";
  static void FromJson(T& v, const platform::Json& j, platform::LoadContext& c) {
    platform::LoadFields(v, j, c, "record");
  }
  static void ToJson(const T& v, platform::Json& out, platform::DumpContext& c) {
    platform::DumpFields(const_cast<T&>(v), out, c);
  }
  static void Copy(T& d, const T& s, platform::CopyContext& c) { platform::CopyFields(d, s, c); }
};

}  // namespace loot
