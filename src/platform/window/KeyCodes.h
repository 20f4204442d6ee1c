#pragma once

namespace platform {

// Engine key numbers: printable keys are their (lower-case) ASCII codes, the rest follow the
// classic numbering game code compares against.
namespace KeyCode {
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Delete = 127;
inline constexpr int UpArrow = 273;
inline constexpr int DownArrow = 274;
inline constexpr int RightArrow = 275;
inline constexpr int LeftArrow = 276;
inline constexpr int Insert = 277;
inline constexpr int Home = 278;
inline constexpr int End = 279;
inline constexpr int PageUp = 280;
inline constexpr int PageDown = 281;
inline constexpr int F1 = 282;  // F1..F12 are 282..293
inline constexpr int RightShift = 303;
inline constexpr int LeftShift = 304;
inline constexpr int RightControl = 305;
inline constexpr int LeftControl = 306;
inline constexpr int RightAlt = 307;
inline constexpr int LeftAlt = 308;
// The phone's back key (SDL's AC Back); there is no classic number for it.
inline constexpr int Back = 330;
}  // namespace KeyCode

// Engine key number for an SDL keycode; 0 for keys the engine does not name.
int KeyFromSdl(int sdlKeycode);

}  // namespace platform
