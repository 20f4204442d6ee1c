/*
 * Converts the basic field values, from booleans, numbers and texts to vectors, rotations and
 * colours, to and from JSON. Readers check the kind of JSON value before converting it and fail
 * through the context with an excerpt, rather than coercing one kind into another. Floating-point
 * values pass through FiniteNumber, and the fixed-size arrays go through ReadFloats, which calls
 * it for each element. Rotations and colours accept several notations but are written in just one.
 */
#include "platform/data/FieldCodecs.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/data/Json.h"
#include "platform/data/JsonLimits.h"

namespace platform {

// Numbers don't count as truth values: 0 and 1 are refused.
void FieldCodec<bool>::FromJson(bool& v, const Json& j, LoadContext& c) {
  if (!j.is_boolean()) c.Fail("expected true or false, got " + Excerpt(j));
  v = j.get<bool>();
}
void FieldCodec<bool>::ToJson(const bool& v, Json& out, DumpContext&) { out = v; }

template <class T>
void FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>::FromJson(T& v, const Json& j,
                                                                                                  LoadContext& c) {
  if (j.is_number_integer()) {
    // Unsigned values get their own branch because those above the signed 64-bit maximum would not
    // survive being read as int64_t. For an unsigned char the limit is 255, so 300 fails.
    if (j.is_number_unsigned()) {
      auto u = j.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) c.Fail("number out of range: " + Excerpt(j));
      v = static_cast<T>(u);
      return;
    }
    auto s = j.get<std::int64_t>();
    // For an unsigned T the minimum is 0, so -1 fails on the first test. The upper limit is
    // compared as unsigned because the maximum of a 64-bit unsigned T doesn't fit int64_t; the s >
    // 0 test keeps a negative s from turning into a huge number there.
    if (s < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        (s > 0 && static_cast<std::uint64_t>(s) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
      c.Fail("number out of range: " + Excerpt(j));
    v = static_cast<T>(s);
    return;
  }
  // A whole value in float notation is accepted, so 3.0 or 1e3 loads as 3 or 1000. 3.5 differs
  // from its floor and drops through to the failure at the end.
  if (j.is_number_float()) {
    double d = j.get<double>();
    if (std::isfinite(d) && d == std::floor(d) && d >= static_cast<double>(std::numeric_limits<T>::min()) &&
        d <= static_cast<double>(std::numeric_limits<T>::max())) {
      v = static_cast<T>(d);
      return;
    }
  }
  c.Fail("expected a whole number, got " + Excerpt(j));
}

template <class T>
void FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>::ToJson(const T& v, Json& out,
                                                                                                DumpContext&) {
  out = v;
}

namespace {
// A number that stays finite as a T: 1e39 is no float, and an infinity poisons every sum it joins.
template <class T>
T FiniteNumber(const Json& j, LoadContext& c) {
  // Read as a double first, so the value can be held against T's limit before it is narrowed. When
  // T is double, only the finiteness test can fail.
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
    c.Fail("number out of range: " + Excerpt(j) + " is beyond what a " +
           (std::is_same_v<T, float> ? "float" : "double") + " holds");
  return static_cast<T>(d);
}
}  // namespace

template <class T>
void FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>>::FromJson(T& v, const Json& j, LoadContext& c) {
  if (!j.is_number()) c.Fail("expected a number, got " + Excerpt(j));
  v = FiniteNumber<T>(j, c);
}

template <class T>
void FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>>::ToJson(const T& v, Json& out, DumpContext&) {
  out = v;
}

// The number codecs' bodies live in this file, so a number type used in a field needs a line here
// or the program won't link. Listing the built-in types covers aliases too: std::int64_t is long
// on some platforms and long long on others.
template struct FieldCodec<int>;
template struct FieldCodec<unsigned>;
template struct FieldCodec<long>;
template struct FieldCodec<unsigned long>;
template struct FieldCodec<long long>;
template struct FieldCodec<unsigned long long>;
template struct FieldCodec<short>;
template struct FieldCodec<unsigned short>;
template struct FieldCodec<signed char>;
template struct FieldCodec<unsigned char>;
template struct FieldCodec<char>;
template struct FieldCodec<float>;
template struct FieldCodec<double>;

void FieldCodec<std::string>::FromJson(std::string& v, const Json& j, LoadContext& c) {
  if (!j.is_string()) c.Fail("expected a text, got " + Excerpt(j));
  v = j.get<std::string>();
}
void FieldCodec<std::string>::ToJson(const std::string& v, Json& out, DumpContext&) { out = v; }

namespace {
// Fills N consecutive floats starting at `out`, which must have room for them. The array length
// must be exactly N. Elements are stored as they are checked, so a bad third element fails after
// the first two have been written.
template <int N>
void ReadFloats(float* out, const Json& j, LoadContext& c, std::string_view what) {
  if (!j.is_array() || j.size() != N) c.Fail("expected " + std::string(what) + ", got " + Excerpt(j));
  for (int i = 0; i < N; ++i) {
    if (!j[i].is_number()) c.Fail("expected " + std::string(what) + ", got " + Excerpt(j));
    out[i] = FiniteNumber<float>(j[i], c);
  }
}

}  // namespace

// Passing the address of x relies on the vector's components lying next to each other in memory in
// x, y, z, w order; the same holds for the larger vectors below.
void FieldCodec<Vec2>::FromJson(Vec2& v, const Json& j, LoadContext& c) { ReadFloats<2>(&v.x, j, c, kName); }
void FieldCodec<Vec2>::ToJson(const Vec2& v, Json& out, DumpContext&) { out = Json::array({v.x, v.y}); }
void FieldCodec<Vec3>::FromJson(Vec3& v, const Json& j, LoadContext& c) { ReadFloats<3>(&v.x, j, c, kName); }
void FieldCodec<Vec3>::ToJson(const Vec3& v, Json& out, DumpContext&) { out = Json::array({v.x, v.y, v.z}); }
void FieldCodec<Vec4>::FromJson(Vec4& v, const Json& j, LoadContext& c) { ReadFloats<4>(&v.x, j, c, kName); }
void FieldCodec<Vec4>::ToJson(const Vec4& v, Json& out, DumpContext&) { out = Json::array({v.x, v.y, v.z, v.w}); }

// The array length picks the notation: four numbers are a quaternion, three are Euler angles. Any
// other shape also reaches the three-number reader, which refuses it with the codec's own
// description.
void FieldCodec<Quat>::FromJson(Quat& v, const Json& j, LoadContext& c) {
  if (j.is_array() && j.size() == 4) {
    float q[4];
    ReadFloats<4>(q, j, c, "[x, y, z, w]");
    // A zero quaternion has no length to divide by, so normalizing it would give no usable
    // rotation.
    if (q[0] == 0.f && q[1] == 0.f && q[2] == 0.f && q[3] == 0.f) c.Fail("a rotation [x, y, z, w] cannot be all zero");
    // The constructor takes w first while the data has it last, hence q[3] in front. Input needn't
    // be of unit length: [0, 0, 0, 2] becomes w = 1, no rotation.
    v = glm::normalize(Quat(q[3], q[0], q[1], q[2]));
    return;
  }
  Vec3 e;
  ReadFloats<3>(&e.x, j, c, kName);
  v = QuatFromEuler(e);
}
// Writes the three-angle form even if the value was loaded from four numbers.
void FieldCodec<Quat>::ToJson(const Quat& v, Json& out, DumpContext&) {
  Vec3 e = EulerFromQuat(v) + Vec3(0.f);  // + 0 turns -0 into 0
  out = Json::array({e.x, e.y, e.z});
}

void FieldCodec<Color>::FromJson(Color& v, const Json& j, LoadContext& c) {
  if (j.is_string()) {
    if (auto parsed = Color::FromHex(j.get<std::string>())) {
      v = *parsed;
      return;
    }
    // Fail throws, so a text that doesn't parse as a colour never reaches the array forms.
    c.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + Excerpt(j));
  }
  if (j.is_array() && j.size() == 3) {
    float ch[3];
    ReadFloats<3>(ch, j, c, "[r, g, b]");
    // Three channels mean an opaque colour, with alpha set to 1.
    v = Color{ch[0], ch[1], ch[2], 1.f};
    return;
  }
  float ch[4];
  // Whatever is neither a text nor a three-element array ends up here, so a wrong shape is
  // reported as a missing [r, g, b, a].
  ReadFloats<4>(ch, j, c, "[r, g, b, a]");
  v = Color{ch[0], ch[1], ch[2], ch[3]};
}
void FieldCodec<Color>::ToJson(const Color& v, Json& out, DumpContext&) { out = Json::array({v.r, v.g, v.b, v.a}); }

}  // namespace platform
