#pragma once

namespace platform {

// The size of the drawing surface in pixels (default: the 1080x1920 portrait reference). The
// window sets it when it opens or is resized; cameras take their aspect ratio from it.
class Screen {
 public:
  static int width();
  static int height();
  // Sizes below 1 pixel clamp to 1.
  static void SetSize(int width, int height);
  // Back to 1080x1920 (tests).
  static void ResetStatics();
};

}  // namespace platform
