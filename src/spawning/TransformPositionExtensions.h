#pragma once
#include <optional>

#include "platform/scene/Transform.h"

namespace spawning {

// Replaces single coordinates of a position; the coordinates not given keep their value.
class TransformPositionExtensions {
 public:
  static void ChangeLocalPosition(platform::Transform* t, std::optional<float> x = std::nullopt,
                                  std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt);
  // The same in world space.
  static void ChangePosition(platform::Transform* t, std::optional<float> x = std::nullopt,
                             std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt);
};

}  // namespace spawning
