#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/window/WindowEvent.h"

struct SDL_Window;

namespace platform {

struct WindowSettings {
  int width = 540;  // portrait: 1080×1920 at half scale
  int height = 960;
  bool fullscreen = false;
  bool resizable = true;
  bool vsync = true;
  // SDL's "offscreen" video driver (EGL, no display needed) instead of the default one.
  bool offscreen = false;
  std::string title = "Parcel Town";
};

// The SDL window with its OpenGL 3.3 core context, current on the calling thread while the
// window lives. One window at a time.
class Window {
 public:
  // Null (with the reason in `error`) when the video driver or a GL 3.3 core context is missing.
  static std::unique_ptr<Window> Open(const WindowSettings& windowSettings, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Drains SDL's queue into `out` (cleared first). Mouse moves are reported only while a
  // button is held, so the mouse behaves as one finger. Losing the focus, being minimised or
  // sent to the background gives one ApplicationPause(true); the window's return (focused,
  // restored and in the foreground again) one ApplicationPause(false).
  void PollEvents(std::vector<WindowEvent>& out);
  void SwapBuffers();
  // Size of the GL drawable in pixels (differs from the window size on high-density screens).
  void drawableSize(int& width, int& height) const;
  void SetSize(int width, int height);
  bool vsync() const { return _vsync; }
  const char* driverName() const;

 private:
  Window() = default;
  bool ToPointer(float windowX, float windowY, float& x, float& y) const;
  // Adds an ApplicationPause event when the window's being away changed.
  void ReportAway(std::vector<WindowEvent>& out);

  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  bool _vsync = false;
  bool _mouseDown = false;
  bool _unfocused = false;
  bool _minimised = false;
  bool _inBackground = false;
  bool _away = false;  // as last reported
};

// True when a real display is reachable: DISPLAY or WAYLAND_DISPLAY is set, or SDL's default
// video driver (not the offscreen or dummy one) starts.
bool HasDisplay();

}  // namespace platform
