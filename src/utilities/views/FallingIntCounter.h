#pragma once
#include <string>

#include "platform/math/Math.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"
#include "utilities/views/IntCounterView.h"

namespace utilities {

// Offsets drawn around the spawn point, each uniformly from [min, max] (x = min, y = max).
struct Ranges {
  platform::Vec2 x{-1.5f, 1.5f};
  platform::Vec2 y{0.f, 0.5f};
  platform::Vec2 z{-1.5f, 1.5f};

  void Fields(platform::FieldVisitor& v) {
    v.Field("x", x);
    v.Field("y", y);
    v.Field("z", z);
  }
};

struct SpawnParameters {
  // Template path of the floating text ("Templates/Views/FallingText"); its object carries a
  // FallingText (on the root or below it).
  std::string prefab;
  platform::Ref<platform::Transform> spawnPoint;
  Ranges ranges;

  void Fields(platform::FieldVisitor& v) {
    v.Field("prefab", prefab);
    v.Field("spawnPoint", spawnPoint);
    v.Field("ranges", ranges);
  }
};

struct OptionalSettings {
  platform::Color color = platform::Color::White;

  void Fields(platform::FieldVisitor& v) { v.Field("color", color); }
};

// Pops every value up as a floating number in the world: a copy of the falling-text template
// near the spawn point (its own position without one) that plays its fade and is destroyed after
// _duration seconds.
class FallingIntCounter : public IntCounterView {
  PT_REFLECT(utilities, FallingIntCounter)

 public:
  void UpdateValue(std::int64_t value) override { SetValue(value); }
  void SetValue(std::int64_t value) override;

  SpawnParameters& spawn() { return _spawn; }
  OptionalSettings& optional() { return _optional; }
  void SetDuration(float seconds) { _duration = seconds; }

  void Fields(platform::FieldVisitor& v) override;

 private:
  float _duration = 0.7f;
  SpawnParameters _spawn;
  OptionalSettings _optional;
};

}  // namespace utilities
