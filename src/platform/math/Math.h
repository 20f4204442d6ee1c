#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

// World convention: Y up, X right, Z forward, left-handed. A positive rotation about Y turns +Z
// toward +X. Euler angles are degrees applied Z, then X, then Y (q = qY * qX * qZ). The plain
// quaternion algebra of GLM already produces exactly these results; only the renderer flips Z
// when it builds OpenGL's clip space.
namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.f;
inline constexpr float Rad2Deg = 180.f / Pi;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

inline constexpr Vec3 Vec3Zero{0.f, 0.f, 0.f};
inline constexpr Vec3 Vec3One{1.f, 1.f, 1.f};
inline constexpr Vec3 Vec3Up{0.f, 1.f, 0.f};
inline constexpr Vec3 Vec3Down{0.f, -1.f, 0.f};
inline constexpr Vec3 Vec3Right{1.f, 0.f, 0.f};
inline constexpr Vec3 Vec3Left{-1.f, 0.f, 0.f};
inline constexpr Vec3 Vec3Forward{0.f, 0.f, 1.f};
inline constexpr Vec3 Vec3Back{0.f, 0.f, -1.f};
inline constexpr Quat QuatIdentity{1.f, 0.f, 0.f, 0.f};  // (w, x, y, z)

struct Color {
  float r = 0.f, g = 0.f, b = 0.f, a = 1.f;

  static const Color White, Black, Red, Green, Blue, Yellow, Cyan, Magenta, Gray, Grey, Clear;

  // t is clamped to [0, 1].
  static Color Lerp(Color from, Color to, float t);
  static Color LerpUnclamped(Color from, Color to, float t);
  // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (the '#' may be left out); nothing on other text.
  static std::optional<Color> FromHex(std::string_view text);
  // "#RRGGBBAA", upper case, channels clamped to [0, 1] and rounded to 8 bits.
  std::string ToHex() const;
  Color WithAlpha(float alpha) const { return Color{r, g, b, alpha}; }

  friend bool operator==(const Color&, const Color&) = default;
  friend Color operator*(Color c, float s) { return Color{c.r * s, c.g * s, c.b * s, c.a * s}; }
  friend Color operator*(Color x, Color y) { return Color{x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  friend Color operator+(Color x, Color y) { return Color{x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
};

inline constexpr Color Color::White{1.f, 1.f, 1.f, 1.f};
inline constexpr Color Color::Black{0.f, 0.f, 0.f, 1.f};
inline constexpr Color Color::Red{1.f, 0.f, 0.f, 1.f};
inline constexpr Color Color::Green{0.f, 1.f, 0.f, 1.f};
inline constexpr Color Color::Blue{0.f, 0.f, 1.f, 1.f};
inline constexpr Color Color::Yellow{1.f, 0.92156863f, 0.015686275f, 1.f};
inline constexpr Color Color::Cyan{0.f, 1.f, 1.f, 1.f};
inline constexpr Color Color::Magenta{1.f, 0.f, 1.f, 1.f};
inline constexpr Color Color::Gray{0.5f, 0.5f, 0.5f, 1.f};
inline constexpr Color Color::Grey{0.5f, 0.5f, 0.5f, 1.f};
inline constexpr Color Color::Clear{0.f, 0.f, 0.f, 0.f};

// ---- Scalars. Non-finite inputs give a defined, finite answer where noted. ----
// NaN → lo.
float Clamp(float value, float lo, float hi);
// NaN → 0.
float Clamp01(float value);
float Lerp(float a, float b, float t);  // t clamped
float LerpUnclamped(float a, float b, float t);
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
// |a - b| within a relative 1e-6 (or a few denormals near zero).
bool Approximately(float a, float b);
// t wrapped into [0, length). 0 when length <= 0 or t is not finite.
float Repeat(float t, float length);
// t bounced between 0 and length. 0 when length <= 0 or t is not finite.
float PingPong(float t, float length);
// Shortest signed difference target - current in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);

// Critically damped spring towards target (the Game Programming Gems 4 approximation).
// velocity is carried between calls; deltaTime <= 0 returns current and leaves velocity alone.
// Pass Infinity as maxSpeed for no speed limit.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed, float deltaTime);

// ---- Vectors ----
Vec3 Lerp(Vec3 a, Vec3 b, float t);  // t clamped
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta);
// Unit vector, or zero for vectors shorter than 1e-5 (never NaN).
Vec3 Normalized(Vec3 v);
Vec3 ClampMagnitude(Vec3 v, float maxLength);
Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal);
float Distance(Vec3 a, Vec3 b);
// Unsigned angle in degrees, [0, 180]; 0 when either vector is (nearly) zero.
float Angle(Vec3 from, Vec3 to);
// Angle with the sign of the rotation about axis that takes from toward to.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);

// ---- Rotations ----
Quat QuatFromEuler(Vec3 degrees);
// Degrees, each in [0, 360); QuatFromEuler(EulerFromQuat(q)) is q (up to sign).
Vec3 EulerFromQuat(Quat q);
Quat AngleAxis(float degrees, Vec3 axis);
// Smallest rotation taking direction from onto direction to; identity for zero vectors.
Quat FromToRotation(Vec3 from, Vec3 to);
// Maps +Z onto forward and +Y as close to up as possible. Identity for a zero forward; when
// forward is parallel to up, the smallest rotation from +Z onto forward.
Quat LookRotation(Vec3 forward, Vec3 up = Vec3Up);
Quat Slerp(Quat a, Quat b, float t);  // t clamped, shortest path
Quat SlerpUnclamped(Quat a, Quat b, float t);
// Angle in degrees between two orientations, [0, 180].
float QuatAngle(Quat a, Quat b);
// Steps from toward to by at most maxDegrees; lands exactly on to when within reach.
Quat RotateTowards(Quat from, Quat to, float maxDegrees);

Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale);

}  // namespace platform
