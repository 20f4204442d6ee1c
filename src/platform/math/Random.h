#pragma once
#include <cstdint>

#include "platform/math/Math.h"

namespace platform {

// A seeded stream of random numbers: xoshiro128** seeded through splitmix64, with its own
// distributions built from integer arithmetic and correctly rounded float operations only, so a
// seed gives the same numbers on every platform and standard library.
class Rng {
 public:
  struct State {
    std::uint32_t s[4];
    friend bool operator==(const State&, const State&) = default;
  };

  Rng() : Rng(0) {}
  explicit Rng(std::uint64_t seed) { InitState(seed); }

  void InitState(std::uint64_t seed);
  State GetState() const;
  // An all-zero state (which would only ever give zeros) is replaced by the state of seed 0.
  void SetState(const State& state);

  // The raw 32-bit output.
  std::uint32_t NextUInt();
  // [min, max): max is never returned. min == max gives min without a draw; a reversed range is
  // swapped.
  int Range(int min, int max);
  // [min, max], both ends included. A reversed range is swapped; non-finite bounds give min when
  // it is finite, else 0. Always consumes one draw.
  float Range(float min, float max);
  // [0, 1], both ends included (24-bit resolution).
  float Value();
  // Uniform in the disc / ball of radius 1 (boundary included).
  Vec2 InsideUnitCircle();
  Vec3 InsideUnitSphere();
  // Uniform on the sphere of radius 1.
  Vec3 OnUnitSphere();
  // Uniform over all orientations.
  Quat RotationUniform();

 private:
  // Uniform in [-1, 1].
  double Symmetric();

  std::uint32_t _s[4];
};

// The game's one shared generator. Every random draw of a run goes through it so that --seed
// reproduces the run. Main thread only. Starts as seed 0 until InitState is called.
class Random {
 public:
  static void InitState(std::uint64_t seed) { Shared().InitState(seed); }
  static Rng::State GetState() { return Shared().GetState(); }
  static void SetState(const Rng::State& state) { Shared().SetState(state); }

  static int Range(int min, int max) { return Shared().Range(min, max); }
  static float Range(float min, float max) { return Shared().Range(min, max); }
  static float Value() { return Shared().Value(); }
  static Vec2 InsideUnitCircle() { return Shared().InsideUnitCircle(); }
  static Vec3 InsideUnitSphere() { return Shared().InsideUnitSphere(); }
  static Vec3 OnUnitSphere() { return Shared().OnUnitSphere(); }
  static Quat RotationUniform() { return Shared().RotationUniform(); }

  static Rng& Shared();
};

}  // namespace platform
