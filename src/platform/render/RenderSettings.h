#pragma once
#include "platform/math/Math.h"

namespace platform {

// Scene-wide look that level data may change at run time: ambient light, sky and linear fog.
class RenderSettings {
 public:
  // Light from the sky hemisphere (surfaces facing up get all of it, facing down about 70 %).
  static Color ambientLight;
  static Color skyColor;  // the background behind everything
  static bool fog;
  static Color fogColor;
  static float fogStartDistance;  // metres from the camera
  static float fogEndDistance;

  // Back to the bright default look (tests, scene reloads).
  static void ResetStatics();
};

}  // namespace platform
