#pragma once
#include <string_view>

#include "platform/data/JsonFwd.h"

namespace platform {

class LoadContext;
class DumpContext;
class CopyContext;

// How one C++ field type is read from JSON, written to JSON and copied on Instantiate.
struct FieldTypeInfo {
  std::string_view name;
  void (*fromJson)(void* value, const Json& json, LoadContext& ctx);
  void (*toJson)(const void* value, Json& out, DumpContext& ctx);
  void (*copy)(void* dst, const void* src, CopyContext& ctx);
};

// Specialised per field type in FieldCodecs.h (and next to the types that need their own). A codec
// has FromJson(T&, const Json&, LoadContext&), ToJson(const T&, Json& out, DumpContext&) and
// Copy(T&, const T&, CopyContext&); the JSON work itself lives in .cpp files.
template <class T, class Enable = void>
struct FieldCodec;

template <class T>
const FieldTypeInfo& FieldTypeOf() {
  using C = FieldCodec<T>;
  static const FieldTypeInfo info{
      C::kName,
      [](void* v, const Json& j, LoadContext& c) { C::FromJson(*static_cast<T*>(v), j, c); },
      [](const void* v, Json& out, DumpContext& c) { C::ToJson(*static_cast<const T*>(v), out, c); },
      [](void* d, const void* s, CopyContext& c) { C::Copy(*static_cast<T*>(d), *static_cast<const T*>(s), c); },
  };
  return info;
}

// Every serialisable class lists its fields once, in order, by their given names:
//   void Fields(FieldVisitor& v) override { v.Field("_interval", _interval); v.Field("_storage", _storage); }
// The same list drives loading, dumping, copying and error messages.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  template <class T>
  void Field(std::string_view name, T& value) {
    Visit(name, &value, FieldTypeOf<T>());
  }
  virtual void Visit(std::string_view name, void* value, const FieldTypeInfo& type) = 0;
};

}  // namespace platform
