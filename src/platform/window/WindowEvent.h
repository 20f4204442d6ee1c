#pragma once

namespace platform {

// A window event in plain terms, free of SDL types. Positions are in drawable pixels with the
// origin at the BOTTOM-left corner, as the input layer and the UI canvas expect.
struct WindowEvent {
  // ApplicationPause: the game went out of sight (focus lost, minimised, sent to the background)
  // or came back; reported once per change.
  enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Resize, ApplicationPause, Quit };

  Kind kind = Kind::Quit;
  int pointerId = 0;    // 0 for the mouse, 1 + finger index for touches
  float x = 0.f;        // pointer position, or the new drawable width for Resize
  float y = 0.f;        // pointer position, or the new drawable height for Resize
  int key = 0;          // engine key number (see KeyCodes.h) for KeyDown/KeyUp
  bool paused = false;  // ApplicationPause: true when the game went away, false when it is back
};

}  // namespace platform
