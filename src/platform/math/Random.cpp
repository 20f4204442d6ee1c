#include "platform/math/Random.h"

#include <cmath>
#include <utility>

namespace platform {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Rng::InitState(std::uint64_t seed) {
  std::uint64_t x = seed;
  const std::uint64_t a = SplitMix64(x), b = SplitMix64(x);
  _s[0] = static_cast<std::uint32_t>(a);
  _s[1] = static_cast<std::uint32_t>(a >> 32);
  _s[2] = static_cast<std::uint32_t>(b);
  _s[3] = static_cast<std::uint32_t>(b >> 32);
  if ((_s[0] | _s[1] | _s[2] | _s[3]) == 0) _s[0] = 1;
}

Rng::State Rng::GetState() const { return State{{_s[0], _s[1], _s[2], _s[3]}}; }

void Rng::SetState(const State& state) {
  if ((state.s[0] | state.s[1] | state.s[2] | state.s[3]) == 0) {
    InitState(0);
    return;
  }
  for (int i = 0; i < 4; ++i) _s[i] = state.s[i];
}

std::uint32_t Rng::NextUInt() {
  const std::uint32_t result = Rotl(_s[1] * 5u, 7) * 9u;
  const std::uint32_t t = _s[1] << 9;
  _s[2] ^= _s[0];
  _s[3] ^= _s[1];
  _s[1] ^= _s[2];
  _s[0] ^= _s[3];
  _s[2] ^= t;
  _s[3] = Rotl(_s[3], 11);
  return result;
}

int Rng::Range(int min, int max) {
  if (min == max) return min;
  if (min > max) std::swap(min, max);
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  // Lemire's multiply-and-reject: unbiased, and the same on every platform.
  std::uint64_t m = std::uint64_t{NextUInt()} * span;
  if (static_cast<std::uint32_t>(m) < span) {
    const std::uint32_t threshold = (0u - span) % span;
    while (static_cast<std::uint32_t>(m) < threshold) m = std::uint64_t{NextUInt()} * span;
  }
  return static_cast<int>(min + static_cast<std::int64_t>(m >> 32));
}

float Rng::Value() { return static_cast<float>(NextUInt() >> 8) / 16777215.f; }

float Rng::Range(float min, float max) {
  const float v = Value();
  if (!std::isfinite(min) || !std::isfinite(max)) return std::isfinite(min) ? min : 0.f;
  if (min > max) std::swap(min, max);
  // The difference of two floats is exact in double, so only the last steps round.
  const auto result = static_cast<float>(double(min) + (double(max) - double(min)) * double(v));
  return result < min ? min : (result > max ? max : result);
}

double Rng::Symmetric() { return double(Value()) * 2.0 - 1.0; }

// The rejection loops below use products of floats computed in double, which are exact, so the
// accept/reject decisions do not depend on how a compiler fuses multiply-adds.
Vec2 Rng::InsideUnitCircle() {
  for (;;) {
    const double x = Symmetric(), y = Symmetric();
    if (x * x + y * y <= 1.0) return Vec2(float(x), float(y));
  }
}

Vec3 Rng::InsideUnitSphere() {
  for (;;) {
    const double x = Symmetric(), y = Symmetric(), z = Symmetric();
    if (x * x + y * y + z * z <= 1.0) return Vec3(float(x), float(y), float(z));
  }
}

Vec3 Rng::OnUnitSphere() {
  for (;;) {
    const double x = Symmetric(), y = Symmetric(), z = Symmetric();
    const double sqrLength = x * x + y * y + z * z;
    if (sqrLength <= 1.0 && sqrLength > 1e-6) {
      const double length = std::sqrt(sqrLength);
      return Vec3(float(x / length), float(y / length), float(z / length));
    }
  }
}

Quat Rng::RotationUniform() {
  // Marsaglia (1972): two points in the unit disc give a uniform point on the 3-sphere.
  double x1, y1, s1, x2, y2, s2;
  do {
    x1 = Symmetric();
    y1 = Symmetric();
    s1 = x1 * x1 + y1 * y1;
  } while (s1 >= 1.0);
  do {
    x2 = Symmetric();
    y2 = Symmetric();
    s2 = x2 * x2 + y2 * y2;
  } while (s2 >= 1.0 || s2 < 1e-12);
  const double f = std::sqrt((1.0 - s1) / s2);
  const glm::dquat q(y2 * f, x1, y1, x2 * f);  // (w, x, y, z)
  return Quat(glm::normalize(q));
}

Rng& Random::Shared() {
  static Rng shared;
  return shared;
}

}  // namespace platform
