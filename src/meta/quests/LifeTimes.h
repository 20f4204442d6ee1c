#pragma once
#include <cstdint>

#include "platform/data/FieldCodecs.h"
#include "platform/scene/Object.h"

namespace meta {

// When a quest expires: Progress() of 1 or more means it has.
class ILifeTime : public platform::Reflected {
 public:
  virtual float Progress() const = 0;
};

// Never expires.
class Infinity : public ILifeTime {
  PT_REFLECT(meta, Infinity)

 public:
  float Progress() const override { return 0.f; }
  void Fields(platform::FieldVisitor&) override {}
};

// A lifetime of Seconds, counted in 100-ns ticks. Ticks are signed: a clock that went back
// before the start counts as no time passed (elapsed time is clamped at 0), never as a wrap.
class CountedLifeTime : public ILifeTime {
 public:
  std::uint32_t Seconds = 0;
  std::int64_t StartTicks = 0;
  std::int64_t CurrentTicks = 0;

  std::int64_t SecondsInTicks() const;
  std::int64_t ElapsedTicks() const;
  // What is left, 0 once passed.
  std::int64_t RemainingTicks() const;
  // Elapsed / lifetime; a lifetime of 0 seconds is over at once.
  float Progress() const override;

  // The start tick value of a new quest.
  virtual std::int64_t InitStartTime() = 0;
  virtual void Tick(float dt) = 0;

  void Fields(platform::FieldVisitor& v) override { v.Field("Seconds", Seconds); }
};

// Wall-clock lifetime, on the local date-time clock.
class RealTime : public CountedLifeTime {
  PT_REFLECT(meta, RealTime)

 public:
  std::int64_t InitStartTime() override;
  void Tick(float dt) override;
};

// Play-time lifetime: whole seconds of the ticks it is given, fractions carried over.
class InGameTime : public CountedLifeTime {
  PT_REFLECT(meta, InGameTime)

 public:
  std::int64_t InitStartTime() override { return 0; }
  void Tick(float dt) override;

 private:
  float _time = 0.f;
};

}  // namespace meta
