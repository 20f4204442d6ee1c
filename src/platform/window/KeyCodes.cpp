/*
 * Translates SDL keycodes into the engine's key numbers: ASCII codes pass through, function keys
 * are shifted as a block, and the rest go through a table. Window::PollEvents drops keys for which
 * this returns 0.
 */
#include "platform/window/KeyCodes.h"

#include <SDL.h>

namespace platform {

int KeyFromSdl(int sdlKeycode) {
  // SDL keycodes of printable keys are already their ASCII codes (letters lower case).
  if (sdlKeycode > 0 && sdlKeycode < 128) return sdlKeycode;
  // Both numberings run without gaps from F1 to F12, so the offset carries over: F5 is 282 + 4 =
  // 286.
  if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12) return KeyCode::F1 + (sdlKeycode - SDLK_F1);
  switch (sdlKeycode) {
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_INSERT:
      return KeyCode::Insert;
    case SDLK_HOME:
      return KeyCode::Home;
    case SDLK_END:
      return KeyCode::End;
    case SDLK_PAGEUP:
      return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
      return KeyCode::PageDown;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    // The keypad's Enter is not distinguished from the main one.
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_AC_BACK:
      return KeyCode::Back;
    default:
      return 0;
  }
}

}  // namespace platform
