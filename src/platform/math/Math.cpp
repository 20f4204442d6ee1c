/*
 * Stateless helpers for colours, scalars, vectors and rotations. Many of them answer degenerate
 * input first with a fixed value, such as a zero vector or the identity rotation, so that the
 * formula after it never divides by zero. Angles cross the interface in degrees and become radians
 * inside. Clamped interpolations limit t to 0..1 and otherwise match their unclamped twins.
 * Several rotation functions work in double and narrow to float at the end, which keeps rounding
 * small near the special angles.
 */
#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace platform {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int ToByte(float channel) {
  if (!(channel > 0.f)) return 0;  // also NaN
  if (channel >= 1.f) return 255;
  return static_cast<int>(std::lround(channel * 255.f));
}

double WrapDegrees(double degrees) {
  // fmod keeps the sign of its first argument: -90 stays -90 here and becomes 270 below.
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360.0;
  return d;
}

float WrapDegreesFloat(double degrees) {
  float f = static_cast<float>(WrapDegrees(degrees));
  return f >= 360.f ? 0.f : f;  // a tiny negative angle rounds up to 360
}

}  // namespace

// ---- Color ----

Color Color::Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

Color Color::LerpUnclamped(Color from, Color to, float t) {
  return Color{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
               from.a + (to.a - from.a) * t};
}

std::optional<Color> Color::FromHex(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  const std::size_t n = text.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  const bool shortForm = n <= 4;
  const std::size_t channels = shortForm ? n : n / 2;
  // Alpha starts at 1 and is overwritten only when the text has 4 or 8 digits.
  float ch[4] = {0.f, 0.f, 0.f, 1.f};
  for (std::size_t i = 0; i < channels; ++i) {
    // In the short form both halves read the same digit, so "F80" means FF8800: 8 gives 8 * 16 + 8
    // = 136.
    int hi = HexValue(text[shortForm ? i : 2 * i]);
    int lo = HexValue(text[shortForm ? i : 2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    ch[i] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  return Color{ch[0], ch[1], ch[2], ch[3]};
}

std::string Color::ToHex() const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out = "#";
  for (float c : {r, g, b, a}) {
    // Alpha is written too, so the result has eight digits. A byte of 200 splits into 12 and 8,
    // giving "C8".
    int v = ToByte(c);
    out += kDigits[v >> 4];
    out += kDigits[v & 15];
  }
  return out;
}

// ---- Scalars ----

float Clamp(float value, float lo, float hi) {
  // NaN would fail both comparisons below and be returned. Taking lo instead makes Clamp01(NaN) 0,
  // so a clamped Lerp with a NaN t gives its start value.
  if (std::isnan(value)) return lo;
  return value < lo ? lo : (value > hi ? hi : value);
}

float Clamp01(float value) { return Clamp(value, 0.f, 1.f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float value) {
  // Guards the division. Reversed ends work as well: from 10 to 0, the value 7.5 gives 0.25.
  if (a == b) return 0.f;
  return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

bool Approximately(float a, float b) {
  // The tolerance grows with the larger value, about 0.001 near 1000. Its tiny floor keeps it
  // above zero, so that 0 compares equal to 0 under the strict test.
  const float tolerance =
      std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.f);
  return std::fabs(b - a) < tolerance;
}

float Repeat(float t, float length) {
  if (!(length > 0.f) || !std::isfinite(t) || !std::isfinite(length)) return 0.f;
  // floor rounds downwards, so negative input wraps up: -1 with length 3 gives 2. The clamp
  // absorbs rounding of the product, which means the result can equal length.
  return Clamp(t - std::floor(t / length) * length, 0.f, length);
}

float PingPong(float t, float length) {
  if (!(length > 0.f)) return 0.f;
  // One period is up and back: with length 3, t = 4 stays 4 in the range of 6 and folds to 3 - 1 =
  // 2.
  t = Repeat(t, length * 2.f);
  return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
  // Takes the shorter way round: 350 to 10 gives 20, and 10 to 350 gives 340, then -20. An exact
  // half turn comes out as +180.
  float delta = Repeat(target - current, 360.f);
  if (delta > 180.f) delta -= 360.f;
  return delta;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

// Moves like a critically damped spring. The speed lives in `velocity` between calls, so the
// caller must keep one variable per smoothed value and pass it back each time. A step that is not
// positive leaves both value and velocity alone.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  if (!(deltaTime > 0.f)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  const float goal = target;
  // Limiting the distance chased is what limits the speed. The target is moved to match, while
  // `goal` keeps the real one for the overshoot test.
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never overshoot the goal.
  if ((goal - current > 0.f) == (output > goal)) {
    // Clearing the velocity as well keeps the next call from carrying on past the goal.
    output = goal;
    velocity = 0.f;
  }
  return output;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  if (!(deltaTime > 0.f)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vec3 goal = target;
  Vec3 change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  const float sqrLength = glm::dot(change, change);
  // Limits the length of the whole vector, not each axis, so the direction is kept.
  if (sqrLength > maxChange * maxChange) change = change / std::sqrt(sqrLength) * maxChange;
  target = current - change;
  const Vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  Vec3 output = target + (change + temp) * decay;
  // Positive when the output lies beyond the goal, seen along the way from the start to the goal.
  if (glm::dot(goal - current, output - goal) > 0.f) {
    output = goal;
    velocity = Vec3Zero;
  }
  return output;
}

// ---- Vectors ----

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
  const Vec3 diff = target - current;
  const float sqrDistance = glm::dot(diff, diff);
  // Squaring loses the sign, so the limit is tested separately: a negative one moves away from the
  // target. Zero distance has no direction and would divide by zero.
  if (sqrDistance == 0.f || (maxDistanceDelta >= 0.f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + diff / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vec3 Normalized(Vec3 v) {
  const float length = glm::length(v);
  // AngleAxis and FromToRotation compare the result with Vec3Zero to detect a vector too short to
  // have a direction.
  return length > 1e-5f ? v / length : Vec3Zero;
}

Vec3 ClampMagnitude(Vec3 v, float maxLength) {
  const float sqrLength = glm::dot(v, v);
  if (sqrLength > maxLength * maxLength) return v / std::sqrt(sqrLength) * maxLength;
  return v;
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal) {
  const float sqrLength = glm::dot(planeNormal, planeNormal);
  if (sqrLength < std::numeric_limits<float>::epsilon()) return v;
  // Dividing by the squared length means the normal need not be a unit vector: (1, 1, 0) with
  // normal (0, 2, 0) gives (1, 0, 0).
  return v - planeNormal * (glm::dot(v, planeNormal) / sqrLength);
}

float Distance(Vec3 a, Vec3 b) { return glm::length(a - b); }

float Angle(Vec3 from, Vec3 to) {
  const double denominator = std::sqrt(double(glm::dot(from, from)) * double(glm::dot(to, to)));
  if (!(denominator >= 1e-15)) return 0.f;
  // Rounding can push the quotient just past 1, where acos would return NaN.
  const double cosine = std::clamp(double(glm::dot(from, to)) / denominator, -1.0, 1.0);
  return static_cast<float>(std::acos(cosine) * (180.0 / 3.14159265358979323846));
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  const float unsignedAngle = Angle(from, to);
  // From +X to +Y the cross product is +Z, so the angle is 90 about +Z and -90 about -Z.
  return glm::dot(axis, glm::cross(from, to)) < 0.f ? -unsignedAngle : unsignedAngle;
}

// ---- Rotations ----

Quat QuatFromEuler(Vec3 degrees) {
  // Quaternions take half angles, hence 360 and not 180 in the divisor.
  const glm::dvec3 half = glm::dvec3(degrees) * (3.14159265358979323846 / 360.0);
  const glm::dquat qx(std::cos(half.x), std::sin(half.x), 0.0, 0.0);
  const glm::dquat qy(std::cos(half.y), 0.0, std::sin(half.y), 0.0);
  const glm::dquat qz(std::cos(half.z), 0.0, 0.0, std::sin(half.z));
  // Applied to a vector, this turns about z first, then x, then y. EulerFromQuat takes apart the
  // same order, so the two must change together.
  return Quat(glm::normalize(qy * qx * qz));
}

Vec3 EulerFromQuat(Quat q) {
  glm::dquat d(q);
  const double length = glm::length(d);
  if (!(length > 0.0) || !std::isfinite(length)) return Vec3Zero;
  d /= length;
  const double w = d.w, x = d.x, y = d.y, z = d.z;
  // Entries of the rotation matrix M = Ry(b) * Rx(a) * Rz(c), row-column.
  const double m00 = 1 - 2 * (y * y + z * z), m02 = 2 * (x * z + w * y);
  const double m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z), m12 = 2 * (y * z - w * x);
  const double m20 = 2 * (x * z - w * y), m22 = 1 - 2 * (x * x + y * y);
  // Both entries carry the cosine of the pitch, so this root is its absolute value. Pitch
  // therefore comes out between -90 and 90 before wrapping, and a larger one returns as different
  // angles for the same rotation.
  const double cosPitch = std::sqrt(m10 * m10 + m11 * m11);
  const double pitch = std::atan2(-m12, cosPitch);
  double yaw, roll;
  if (cosPitch > 1e-6) {
    // Both arguments are scaled by the same positive cosine, which cancels. Near zero they would
    // be mostly rounding noise, hence the threshold.
    yaw = std::atan2(m02, m22);
    roll = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: only yaw - roll (or yaw + roll) is defined; put it all in yaw.
    yaw = std::atan2(-m20, m00);
    roll = 0.0;
  }
  constexpr double kToDegrees = 180.0 / 3.14159265358979323846;
  return Vec3(WrapDegreesFloat(pitch * kToDegrees), WrapDegreesFloat(yaw * kToDegrees),
              WrapDegreesFloat(roll * kToDegrees));
}

Quat AngleAxis(float degrees, Vec3 axis) {
  const Vec3 unit = Normalized(axis);
  if (unit == Vec3Zero) return QuatIdentity;
  return glm::angleAxis(degrees * Deg2Rad, unit);
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  const Vec3 a = Normalized(from), b = Normalized(to);
  if (a == Vec3Zero || b == Vec3Zero) return QuatIdentity;
  const float cosine = glm::dot(a, b);
  // Directions within about 0.08 degrees of each other count as equal.
  if (cosine >= 1.f - 1e-6f) return QuatIdentity;
  if (cosine <= -1.f + 1e-6f) {
    // Opposite directions: half a turn about any perpendicular axis; prefer the vertical one.
    Vec3 axis = glm::cross(a, Vec3Right);
    // The first cross product vanishes when a lies along the x axis; the up vector then gives a
    // usable one.
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(a, Vec3Up);
    return glm::angleAxis(Pi, glm::normalize(axis));
  }
  const Vec3 c = glm::cross(a, b);
  // Normalizing 1 + cos and the cross product yields the half-angle quaternion without
  // trigonometry: a quarter turn gives 1 and 1, so 0.707 each. Both parts vanish for opposite
  // directions, which is why those are handled above.
  return glm::normalize(Quat(1.f + cosine, c.x, c.y, c.z));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const float forwardLength = glm::length(forward);
  if (!(forwardLength > 1e-6f) || !std::isfinite(forwardLength)) return QuatIdentity;
  const Vec3 f = forward / forwardLength;
  Vec3 right = glm::cross(up, f);
  const float rightLength = glm::length(right);
  // With `up` parallel to the view direction, or zero, no right axis exists, so the shortest turn
  // from forward is used.
  if (!(rightLength > 1e-6f)) return FromToRotation(Vec3Forward, f);
  right /= rightLength;
  // Rebuilt from the other two axes because `up` need not be perpendicular to the view direction,
  // and the matrix must be a pure rotation.
  const Vec3 trueUp = glm::cross(f, right);
  return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

Quat Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Quat SlerpUnclamped(Quat a, Quat b, float t) {
  glm::dquat from = glm::normalize(glm::dquat(a)), to = glm::normalize(glm::dquat(b));
  double cosine = glm::dot(from, to);
  // A quaternion and its negative are the same rotation; flipping one makes the blend take the
  // shorter arc.
  if (cosine < 0.0) {
    to = -to;
    cosine = -cosine;
  }
  glm::dquat result;
  // For nearly equal rotations the sine below approaches zero, so a straight blend replaces the
  // division.
  if (cosine > 1.0 - 1e-9) {
    result = from + (to - from) * double(t);
  } else {
    const double theta = std::acos(std::min(cosine, 1.0));
    const double s = std::sin(theta);
    result = from * (std::sin((1.0 - t) * theta) / s) + to * (std::sin(t * theta) / s);
  }
  return Quat(glm::normalize(result));
}

float QuatAngle(Quat a, Quat b) {
  // Angle of the relative rotation, via atan2 so that tiny angles stay accurate.
  const glm::dquat rel = glm::conjugate(glm::dquat(a)) * glm::dquat(b);
  const double vectorPart = std::sqrt(rel.x * rel.x + rel.y * rel.y + rel.z * rel.z);
  // The absolute value treats a quaternion and its negative alike, keeping the angle within 0 to
  // 180.
  const double angle = 2.0 * std::atan2(vectorPart, std::fabs(rel.w));
  return static_cast<float>(angle * (180.0 / 3.14159265358979323846));
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
  const float angle = QuatAngle(from, to);
  // Equal rotations are caught before the division. With 90 degrees to go and a limit of 30, t is
  // a third.
  if (angle == 0.f || maxDegrees >= angle) return to;
  return SlerpUnclamped(from, to, maxDegrees / angle);
}

Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale) {
  // Scaling the columns of the rotation means a point is scaled first, then rotated, then moved.
  // Normalizing keeps the quaternion's length from adding a scale of its own.
  Mat4 m = glm::mat4_cast(glm::normalize(rotation));
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vec4(position, 1.f);
  return m;
}

}  // namespace platform
