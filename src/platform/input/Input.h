#pragma once
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace platform {

// Game-facing read API over the current engine's InputSystem. Without an engine it reports no
// touches, no keys and the default screen size.
class Input {
 public:
  static int touchCount();
  // Throws std::out_of_range for an index outside [0, touchCount()).
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();

  // Button 0 is the mouse / first finger (pointer 0); other buttons are never pressed.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Screen pixels, z = 0.
  static Vec3 mousePosition();

  static bool GetKey(int keyCode);
  static bool GetKeyDown(int keyCode);
  static bool GetKeyUp(int keyCode);
  static bool anyKey();
  static bool anyKeyDown();

  // Screen size in pixels (default 1080×1920).
  static Vec2 screenSize();
};

}  // namespace platform
