#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/data/Contexts.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/FieldWalkers.h"
#include "platform/math/Math.h"

namespace platform {

// ---- primitives ----

template <>
struct FieldCodec<bool> {
  static constexpr std::string_view kName = "bool";
  static void FromJson(bool& v, const Json& j, LoadContext& c);
  static Json ToJson(const bool& v, DumpContext&) { return v; }
  static void Copy(bool& d, const bool& s, CopyContext&) { d = s; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr std::string_view kName = "integer";
  static void FromJson(T& v, const Json& j, LoadContext& c);
  static Json ToJson(const T& v, DumpContext&) { return v; }
  static void Copy(T& d, const T& s, CopyContext&) { d = s; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static constexpr std::string_view kName = "number";
  static void FromJson(T& v, const Json& j, LoadContext& c) {
    if (!j.is_number()) c.Fail("expected a number, got " + j.dump());
    v = j.get<T>();
  }
  static Json ToJson(const T& v, DumpContext&) { return v; }
  static void Copy(T& d, const T& s, CopyContext&) { d = s; }
};

// Enum fields are stored as their numbers.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static constexpr std::string_view kName = "enum";
  static void FromJson(T& v, const Json& j, LoadContext& c) {
    if (!j.is_number_integer()) c.Fail("expected an enum number, got " + j.dump());
    v = static_cast<T>(j.get<std::underlying_type_t<T>>());
  }
  static Json ToJson(const T& v, DumpContext&) { return static_cast<std::underlying_type_t<T>>(v); }
  static void Copy(T& d, const T& s, CopyContext&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
  static constexpr std::string_view kName = "text";
  static void FromJson(std::string& v, const Json& j, LoadContext& c);
  static Json ToJson(const std::string& v, DumpContext&) { return v; }
  static void Copy(std::string& d, const std::string& s, CopyContext&) { d = s; }
};

// ---- math ----

#define PT_DECLARE_CODEC(Type, Name)                                     \
  template <>                                                            \
  struct FieldCodec<Type> {                                              \
    static constexpr std::string_view kName = Name;                      \
    static void FromJson(Type& v, const Json& j, LoadContext& c);        \
    static Json ToJson(const Type& v, DumpContext& c);                   \
    static void Copy(Type& d, const Type& s, CopyContext&) { d = s; }    \
  };

PT_DECLARE_CODEC(Vec2, "[x, y]")
PT_DECLARE_CODEC(Vec3, "[x, y, z]")
PT_DECLARE_CODEC(Vec4, "[x, y, z, w]")
// Quaternions are written as Euler angles in degrees [x, y, z]; [x, y, z, w] is read as a quaternion.
PT_DECLARE_CODEC(Quat, "[x, y, z] degrees")
// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
PT_DECLARE_CODEC(Color, "colour")

// ---- containers and records ----

template <class T>
struct FieldCodec<std::vector<T>> {
  static constexpr std::string_view kName = "list";
  static void FromJson(std::vector<T>& v, const Json& j, LoadContext& c) {
    if (!j.is_array()) c.Fail("expected a list, got " + j.dump());
    v.clear();
    v.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      c.PushIndex(i);
      FieldCodec<T>::FromJson(v[i], j[i], c);
      c.PopField();
    }
  }
  static Json ToJson(const std::vector<T>& v, DumpContext& c) {
    Json out = Json::array();
    for (const T& e : v) out.push_back(FieldCodec<T>::ToJson(e, c));
    return out;
  }
  static void Copy(std::vector<T>& d, const std::vector<T>& s, CopyContext& c) {
    d.clear();
    d.resize(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(d[i], s[i], c);
  }
};

template <class T>
concept FieldRecord = requires(T& t, FieldVisitor& v) { t.Fields(v); } && std::is_default_constructible_v<T>;

// A plain record (struct with a Fields list) embedded by value: a JSON object.
template <class T>
  requires FieldRecord<T> && (!std::is_polymorphic_v<T>)
struct FieldCodec<T> {
  static constexpr std::string_view kName = "record";
  static void FromJson(T& v, const Json& j, LoadContext& c) { LoadFields(v, j, c, "record"); }
  static Json ToJson(const T& v, DumpContext& c) { return DumpFields(const_cast<T&>(v), c); }
  static void Copy(T& d, const T& s, CopyContext& c) { CopyFields(d, s, c); }
};

}  // namespace platform
