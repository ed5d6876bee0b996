#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

SDL_Window* AsWindow(void* window) { return static_cast<SDL_Window*>(window); }

void RequestContext(bool embedded) {
  // These attributes are global to SDL and are read when a window and context are created, so they
  // must be set before both. The reset drops what an earlier attempt asked for.
  SDL_GL_ResetAttributes();
  if (embedded) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // outlines mask their objects' silhouettes
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// Without an answer from the display that DISPLAY names, SDL goes on with its
// offscreen driver: a game nobody sees, drawing as fast as it can. Only a driver
// the player asked for (SDL_VIDEODRIVER) may be one of those.
bool CheckDisplayAnswers(std::string& error) {
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string current = driver ? driver : "";
  if (current != "offscreen" && current != "dummy") return true;
  if (const char* asked = std::getenv("SDL_VIDEODRIVER"); asked && current == asked) return true;
  const char* display = std::getenv("WAYLAND_DISPLAY");
  const char* variable = "WAYLAND_DISPLAY";
  if (!display || !*display) {
    display = std::getenv("DISPLAY");
    variable = "DISPLAY";
  }
  error = std::string("cannot open the display '") + (display ? display : "") + "' that " + variable +
          " names: no X11 or Wayland server answers there";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return false;
}

// Pixels per point: the drawable's pixels per window unit where the system scales windows
// (a browser's devicePixelRatio, an iPhone's Retina, a desktop's HiDPI). Android counts
// windows in pixels, and says its density as dots per inch, 160 of which make one.
float DisplayDensity(SDL_Window* window, int drawableWidth) {
#ifdef __ANDROID__
  float dpi = 0;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &dpi, nullptr, nullptr) == 0 && dpi > 0) return dpi / 160;
#endif
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  return width > 0 && drawableWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(width) : 1.0f;
}

}  // namespace

Window::~Window() { Close(); }

bool Window::DisplayAvailable() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#endif
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

bool Window::Open(const WindowSettings& settings, std::string& error) {
  if (_window) return true;
  // Video stays up once started: starting it a second time in one process fails under X11.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("cannot start SDL video: ") + SDL_GetError();
      return false;
    }
  }
  if (!CheckDisplayAnswers(error)) return false;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Desktop GL first; a phone (or a driver without it) gets GL ES 3.0, which the shaders also target.
    // A browser has WebGL 2, which is GL ES 3.0.
#ifdef __EMSCRIPTEN__
  constexpr std::array<bool, 1> attempts = {true};
#else
  constexpr std::array<bool, 2> attempts = {false, true};
#endif
  for (bool embedded : attempts) {
    RequestContext(embedded);
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width > 0 ? settings.width : 1, settings.height > 0 ? settings.height : 1, flags);
    if (!window) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      continue;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
      error = std::string("cannot create an OpenGL ") + (embedded ? "ES 3.0" : "3.3") + " context: " + SDL_GetError();
      SDL_DestroyWindow(window);
      continue;
    }
    _window = window;
    _context = context;
    _embedded = embedded;
    break;
  }
  if (!_window) {
    Close();
    return false;
  }
  error.clear();
  _windowedWidth = std::max(settings.width, 1);
  _windowedHeight = std::max(settings.height, 1);
  _density = settings.density;
  _vsync = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (settings.vsync && !_vsync) Log::Info("No vertical sync on this display: ", SDL_GetError());
  RefreshSize();
  Log::Info("Window ", Screen::Width(), "x", Screen::Height(), " with OpenGL ", _embedded ? "ES 3.0" : "3.3 core");
  return true;
}

void Window::Close() {
  // The context goes before the window it was made for. Clearing both pointers lets Close run
  // again, as it does when the destructor follows an explicit call.
  if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
  if (_window) SDL_DestroyWindow(AsWindow(_window));
  _context = nullptr;
  _window = nullptr;
}

void Window::RefreshSize() {
  if (!_window) return;
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(AsWindow(_window), &width, &height);
  // A minimised window reports 0 x 0; the last real size keeps projections sane.
  if (width > 0 && height > 0) Screen::SetSize(width, height);
  Screen::SetDensity(_density > 0 ? _density : DisplayDensity(AsWindow(_window), width));
}

void Window::Swap() {
  if (_window) SDL_GL_SwapWindow(AsWindow(_window));
}

void Window::SetFullscreen(bool fullscreen) {
  if (!_window || fullscreen == IsFullscreen()) return;
  SDL_Window* window = AsWindow(_window);
  if (fullscreen) SDL_GetWindowSize(window, &_windowedWidth, &_windowedHeight);
  if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning("The window cannot go ", fullscreen ? "fullscreen" : "back to a window", ": ", SDL_GetError());
    return;
  }
  // Without a window manager nobody gives the window its old size back.
  if (!fullscreen) SDL_SetWindowSize(window, _windowedWidth, _windowedHeight);
}

bool Window::IsFullscreen() const {
  return _window && (SDL_GetWindowFlags(AsWindow(_window)) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

int Window::RefreshRate() const {
  if (!_window) return 0;
  const int display = SDL_GetWindowDisplayIndex(AsWindow(_window));
  SDL_DisplayMode mode{};
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

void Window::SetIcon(int width, int height, const std::vector<std::uint8_t>& rgba) {
  if (!_window || width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return;
  // SDL copies the pixels; the surface only borrows them for the call.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Warning("No window icon: ", SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(AsWindow(_window), surface);
  SDL_FreeSurface(surface);
}

}  // namespace engine
