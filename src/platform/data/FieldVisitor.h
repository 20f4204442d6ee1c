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

// A rule a loaded value must keep: the problem with the value, or null when it is fine.
struct FieldRule {
  const char* (*problem)(const void* value);
};

// Numbers (or lists of numbers) that cannot be negative: sizes, capacities, speeds, intervals, counts.
template <class T>
constexpr FieldRule NotNegative() {
  return FieldRule{[](const void* v) -> const char* {
    const T& value = *static_cast<const T*>(v);
    if constexpr (requires { value.begin(); }) {
      for (const auto& e : value)
        if (e < 0) return "must not hold negative numbers";
      return nullptr;
    } else if constexpr (requires { T::length(); }) {
      for (int i = 0; i < T::length(); ++i)
        if (value[i] < 0) return "must not hold negative numbers";
      return nullptr;
    } else {
      return value < 0 ? "must not be negative" : nullptr;
    }
  }};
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
  // The same, for a field whose loaded value must keep `rule`: v.Field("capacity", capacity, NotNegative<int>()).
  template <class T>
  void Field(std::string_view name, T& value, FieldRule rule) {
    Visit(name, &value, FieldTypeOf<T>());
    Check(name, &value, rule);
  }
  // A size, capacity, speed, interval or count: a negative number fails the load.
  template <class T>
  void FieldNotNegative(std::string_view name, T& value) {
    Field(name, value, NotNegative<T>());
  }
  virtual void Visit(std::string_view name, void* value, const FieldTypeInfo& type) = 0;
  // Loading checks the rule on a value it has just read; other walks ignore it.
  virtual void Check(std::string_view name, const void* value, FieldRule rule) {
    (void)name;
    (void)value;
    (void)rule;
  }
};

}  // namespace platform
