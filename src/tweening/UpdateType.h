#pragma once

namespace tweening {

// The loop a game tween is advanced on. Not the engine's platform::UpdateMode: the numbers differ
// and are stored in data as they stand here.
enum class UpdateType { Normal = 0, NormalUnscaled = 1, Late = 2, Fixed = 3 };

struct TweenDefaultPreferences {
  static constexpr UpdateType DefaultUpdate = UpdateType::Normal;
};

}  // namespace tweening
