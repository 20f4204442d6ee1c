/*
 * Supplies the per-type read, write and copy routines that FieldTypeOf wraps into untyped function
 * pointers for the field visitors. The compiler picks a codec from the field's C++ type, and a
 * type without one fails to build because the primary template is only declared. Scalars, text and
 * math values copy by plain assignment. Lists and records hand each element or member on to its
 * own codec, so nested data is walked recursively, with the same context object passed down
 * through all levels.
 */
#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/data/CodecSupport.h"
#include "platform/data/Contexts.h"
#include "platform/data/EnumRange.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/FieldWalkers.h"
#include "platform/math/Math.h"

namespace platform {

// ---- primitives ----

template <>
struct FieldCodec<bool> {
  static constexpr std::string_view kName = "bool";
  static void FromJson(bool& v, const Json& j, LoadContext& c);
  static void ToJson(const bool& v, Json& out, DumpContext&);
  static void Copy(bool& d, const bool& s, CopyContext&) { d = s; }
};

// Defined in FieldCodecs.cpp for every standard integer type.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  // C++ counts bool as an integral type, so the condition above leaves it out. Enums are not
  // integral types and go to their own codec.
  static constexpr std::string_view kName = "integer";
  static void FromJson(T& v, const Json& j, LoadContext& c);
  static void ToJson(const T& v, Json& out, DumpContext&);
  static void Copy(T& d, const T& s, CopyContext&) { d = s; }
};

// Defined in FieldCodecs.cpp for float and double.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static constexpr std::string_view kName = "number";
  static void FromJson(T& v, const Json& j, LoadContext& c);
  static void ToJson(const T& v, Json& out, DumpContext&);
  static void Copy(T& d, const T& s, CopyContext&) { d = s; }
};

// Enum fields are stored as their numbers.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static constexpr std::string_view kName = "enum";
  static void FromJson(T& v, const Json& j, LoadContext& c) {
    // Read at 64 bits whatever the enum's own width, so the range test below sees the number as it
    // was written.
    const std::int64_t n = codec::ReadEnumNumber(j, c);
    // The test has to come before the cast: in an enum stored in one unsigned byte, 257 would turn
    // into 1 and could then pass as a valid value.
    if (!enum_range::Info<T>::Valid(n)) codec::FailEnumRange(n, enum_range::Info<T>::named, c);
    v = static_cast<T>(n);
  }
  static void ToJson(const T& v, Json& out, DumpContext&) { codec::WriteInteger(out, static_cast<std::int64_t>(v)); }
  static void Copy(T& d, const T& s, CopyContext&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
  static constexpr std::string_view kName = "text";
  static void FromJson(std::string& v, const Json& j, LoadContext& c);
  static void ToJson(const std::string& v, Json& out, DumpContext&);
  static void Copy(std::string& d, const std::string& s, CopyContext&) { d = s; }
};

// ---- math ----

#define PT_DECLARE_CODEC(Type, Name)                                  \
  template <>                                                         \
  struct FieldCodec<Type> {                                           \
    static constexpr std::string_view kName = Name;                   \
    static void FromJson(Type& v, const Json& j, LoadContext& c);     \
    static void ToJson(const Type& v, Json& out, DumpContext& c);     \
    static void Copy(Type& d, const Type& s, CopyContext&) { d = s; } \
  };

// The second argument becomes kName. For these types it mostly shows the expected layout, not the
// C++ type name. Copy is a plain assignment, so a type added here must hold its whole value
// itself.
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
  // LoadList knows nothing of T: it gets the vector as a void pointer, the Access() table to size
  // and index it, and the element's FieldTypeInfo to read each item.
  static void FromJson(std::vector<T>& v, const Json& j, LoadContext& c) {
    codec::LoadList(&v, Access(), FieldTypeOf<T>(), j, c);
  }
  static void ToJson(const std::vector<T>& v, Json& out, DumpContext& c) {
    codec::DumpList(&v, Access(), FieldTypeOf<T>(), out, c);
  }
  static void Copy(std::vector<T>& d, const std::vector<T>& s, CopyContext& c) {
    // Clearing first means each slot is newly built before it is copied into, so nothing of an old
    // element survives. It also means d and s must be different vectors, or the source would be
    // emptied too.
    d.clear();
    // New elements are value-initialised, so T needs a default constructor.
    d.resize(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(d[i], s[i], c);
  }

 private:
  // One table exists per element type, built on first use. The lambdas capture nothing and cast
  // the void pointer straight back, so the address passed with this table must be that of a
  // std::vector<T> with the same T. std::vector<bool> does not fit, since its elements have no
  // address of their own.
  static const codec::ListAccess& Access() {
    static const codec::ListAccess access{
        [](const void* l) { return static_cast<const std::vector<T>*>(l)->size(); },
        [](void* l, std::size_t n) {
          auto* list = static_cast<std::vector<T>*>(l);
          // Without the clear, shrinking from 5 elements to 2 would keep the first two old ones.
          // With it both start from defaults, so a field absent from the JSON cannot inherit an
          // earlier value.
          list->clear();
          list->resize(n);
        },
        [](void* l, std::size_t i) -> void* { return &(*static_cast<std::vector<T>*>(l))[i]; },
    };
    return access;
  }
};

// Fields is tried on a non-const object, because the same list serves loading, which writes
// through it. Default construction is required as well.
template <class T>
concept FieldRecord = requires(T& t, FieldVisitor& v) {
  t.Fields(v);
}
&&std::is_default_constructible_v<T>;

// A plain record (struct with a Fields list) embedded by value: a JSON object.
template <class T>
requires FieldRecord<T> &&(!std::is_polymorphic_v<T>)struct FieldCodec<T> {
  // Classes with virtual functions are kept out by the condition above: held by value they would
  // lose their concrete type. Poly carries those.
  static constexpr std::string_view kName = "record";
  static void FromJson(T& v, const Json& j, LoadContext& c) { LoadFields(v, j, c, "record"); }
  // The cast is needed because Fields is non-const. The dump visitor hands each address to toJson,
  // which takes it as const.
  static void ToJson(const T& v, Json& out, DumpContext& c) { DumpFields(const_cast<T&>(v), out, c); }
  static void Copy(T& d, const T& s, CopyContext& c) { CopyFields(d, s, c); }
};

}  // namespace platform
