/*
 * Opens the SDL window with its OpenGL context and turns SDL's event queue into WindowEvents. Open
 * sets hints and context attributes before creating anything, since SDL reads them at creation,
 * and returns null with a message on failure. PollEvents then maps mouse, touch, key and window
 * events, giving pointer positions in drawable pixels with the origin bottom-left. Focus,
 * minimising and background state are kept as three flags, which ReportAway merges into one pause
 * state.
 */
#include "platform/window/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/log/Log.h"
#include "platform/render/GlApi.h"
#include "platform/render/SharedPrograms.h"
#include "platform/window/KeyCodes.h"

namespace platform {
namespace {

// Callers may pass a null `error` when they do not want the message.
void Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

#ifndef __EMSCRIPTEN__
bool IsHeadlessDriver(const char* name) {
  return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}
#endif

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& windowSettings, std::string* error) {
  // Must come before the video subsystem starts, which is when SDL picks its driver. The final 1
  // replaces a value already in the environment.
  if (windowSettings.offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // Touches arrive as finger events; SDL's synthesised mouse copies would double them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The opposite direction: mouse input must not arrive a second time as finger events.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The phone's back key comes to the game (as SDLK_AC_BACK) instead of closing it.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Fail(error, std::string("cannot start the video driver: ") + SDL_GetError());
    return nullptr;
  }

  // The video subsystem and the GL driver stay loaded until the process ends: unloading Mesa's
  // driver leaks its allocations, and a second window (tests) would load it all again.
  static const bool keepGlLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
  (void)keepGlLoaded;
  // Attributes are global to SDL and outlast a window, so each Open starts again from the
  // defaults.
  SDL_GL_ResetAttributes();
#ifdef __EMSCRIPTEN__
  // WebGL2: GLES 3.0 and its shading language.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  // The shader dialect has to match the kind of context requested just above.
  SetGlDialect(GlDialect::Es300);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SetGlDialect(GlDialect::Desktop330);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The renderer draws into its own framebuffers; the window only receives the finished image
  // (8-bit colour, no alpha, depth or stencil of its own).
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (windowSettings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (windowSettings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

  // From here an early return runs the destructor, which releases whichever of the window and
  // context is set.
  std::unique_ptr<Window> w(new Window());
  w->_window = SDL_CreateWindow(windowSettings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                windowSettings.width, windowSettings.height, flags);
  if (!w->_window) {
    Fail(error, std::string("cannot open a window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  w->_context = SDL_GL_CreateContext(w->_window);
  if (!w->_context) {
    Fail(error, std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
    SDL_DestroyWindow(w->_window);
    // Cleared so that the destructor does not destroy the window a second time.
    w->_window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->_window, w->_context);
#ifndef __EMSCRIPTEN__
  // epoxy reports 10 * major + minor, so 3.3 is 33. It asks the current context, so this has to
  // follow SDL_GL_MakeCurrent.
  if (epoxy_gl_version() < 33) {
    Fail(error, "the OpenGL driver offers version " + std::to_string(epoxy_gl_version() / 10) + "." +
                    std::to_string(epoxy_gl_version() % 10) + ", 3.3 is needed");
    return nullptr;  // the destructor releases the context and the window
  }
#endif
  // True only if vsync was asked for and the driver accepted it; SDL returns 0 on success.
  w->_vsync = windowSettings.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!windowSettings.vsync) SDL_GL_SetSwapInterval(0);
  return w;
}

Window::~Window() {
  if (_context) {
    // GL deletes objects in whichever context is current, so this one is made current before the
    // shared programs go. The context is then deleted before its window.
    SDL_GL_MakeCurrent(_window, _context);
    SharedPrograms::Release();  // they belong to this context
    SDL_GL_DeleteContext(_context);
  }
  if (_window) SDL_DestroyWindow(_window);
}

void Window::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(_window, &width, &height); }

void Window::SetSize(int width, int height) { SDL_SetWindowSize(_window, width, height); }

const char* Window::driverName() const { return SDL_GetCurrentVideoDriver(); }

void Window::SwapBuffers() { SDL_GL_SwapWindow(_window); }

// Scales window units to drawable pixels, which differ on high-DPI screens. In an 800x600 window
// with a 1600x1200 drawable, (100, 50) becomes x = 200 and y = 1200 - 1 - 100 = 1099. A window
// without area returns false before the division and leaves x and y alone; PollEvents then drops
// the event.
bool Window::ToPointer(float windowX, float windowY, float& x, float& y) const {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(_window, &ww, &wh);
  SDL_GL_GetDrawableSize(_window, &dw, &dh);
  if (ww <= 0 || wh <= 0) return false;
  const float sx = static_cast<float>(dw) / ww, sy = static_cast<float>(dh) / wh;
  x = windowX * sx;
  y = static_cast<float>(dh) - 1.f - windowY * sy;  // flip: origin bottom-left
  return true;
}

void Window::PollEvents(std::vector<WindowEvent>& out) {
  // The list holds only this call's events; those of the previous call are discarded.
  out.clear();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    WindowEvent we;
    switch (e.type) {
      case SDL_QUIT:
        we.kind = WindowEvent::Kind::Quit;
        out.push_back(we);
        break;
      case SDL_WINDOWEVENT:
        // Events of an earlier window (closed since) may still be queued.
        if (e.window.windowID != SDL_GetWindowID(_window)) break;
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED: {
            int w = 0, h = 0;
            // The size is asked for in drawable pixels, because the event itself carries window
            // units. It travels in x and y.
            drawableSize(w, h);
            we.kind = WindowEvent::Kind::Resize;
            we.x = static_cast<float>(w);
            we.y = static_cast<float>(h);
            out.push_back(we);
            break;
          }
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Each window or app event updates just its own flag; ReportAway decides whether the
            // combined state changed.
            _unfocused = e.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
            ReportAway(out);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            _minimised = true;
            ReportAway(out);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            _minimised = false;
            ReportAway(out);
            break;
          default:
            break;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        // Both background events set the same flag, so the second one adds no further pause.
        _inBackground = true;
        ReportAway(out);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        _inBackground = false;
        ReportAway(out);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // Only the left button acts as a pointer, and mouse events made from touches are skipped
        // because the finger events cover them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // Recorded even if the position cannot be converted below, so that the motion filter still
        // follows the button.
        _mouseDown = down;
        we.kind = down ? WindowEvent::Kind::PointerDown : WindowEvent::Kind::PointerUp;
        if (ToPointer(static_cast<float>(e.button.x), static_cast<float>(e.button.y), we.x, we.y)) out.push_back(we);
        break;
      }
      case SDL_MOUSEMOTION:
        // Motion counts only while the button is held; hovering is not reported.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) break;
        we.kind = WindowEvent::Kind::PointerMove;
        if (ToPointer(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), we.x, we.y)) out.push_back(we);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        int dw = 0, dh = 0;
        drawableSize(dw, dh);
        we.kind = e.type == SDL_FINGERDOWN ? WindowEvent::Kind::PointerDown
                  : e.type == SDL_FINGERUP ? WindowEvent::Kind::PointerUp
                                           : WindowEvent::Kind::PointerMove;
        // Finger ids are arbitrary 64-bit values; keep them apart from the mouse's 0.
        we.pointerId = 1 + static_cast<int>(e.tfinger.fingerId & 0x3fffffff);
        // SDL gives finger positions as fractions of the window, so they scale directly by the
        // drawable size. With a height of 1200, a y of 0.25 from the top becomes 900 from the
        // bottom.
        we.x = e.tfinger.x * static_cast<float>(dw);
        we.y = (1.f - e.tfinger.y) * static_cast<float>(dh);
        out.push_back(we);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // A held key gives one KeyDown, not a stream of them.
        if (e.key.repeat) break;
        const int key = KeyFromSdl(e.key.keysym.sym);
        if (key == 0) break;
        we.kind = e.type == SDL_KEYDOWN ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp;
        we.key = key;
        out.push_back(we);
        break;
      }
      default:
        break;
    }
  }
}

// Sends an event only when the combined state flips. A window that loses focus and is then
// minimised pauses once, and resumes only when both flags are clear again.
void Window::ReportAway(std::vector<WindowEvent>& out) {
  const bool away = _unfocused || _minimised || _inBackground;
  if (away == _away) return;
  _away = away;
  WindowEvent we;
  we.kind = WindowEvent::Kind::ApplicationPause;
  we.paused = away;
  out.push_back(we);
}

// Tells whether a window could be shown to a user, without opening one.
bool HasDisplay() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#else
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as unset.
  if ((display && *display) || (wayland && *wayland)) return true;
  // Without either variable neither X11 nor Wayland can open a window; probing Wayland anyway makes
  // its library print a line about XDG_RUNTIME_DIR, so only the console drivers are tried.
  if (SDL_VideoInit("kmsdrm") != 0) return false;
  // The driver name has to be read before SDL_VideoQuit, after which there is no current driver.
  const bool real = !IsHeadlessDriver(SDL_GetCurrentVideoDriver());
  SDL_VideoQuit();
  return real;
#endif
}

}  // namespace platform
