// The game's window and its OpenGL context (3.3 core on desktops, ES 3.0
// where only that exists), made with SDL. It keeps engine::Screen at the
// drawable size. Events are not read here: SdlInput polls them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct WindowSettings {
  std::string title = "Rilo's House";
  int width = 1280;         // pixels [Limit: >= 1]
  int height = 720;         // pixels [Limit: >= 1]
  bool fullscreen = false;  // the desktop's size, no mode change
  bool resizable = true;
  bool vsync = true;
  // Pixels per point over what the display says (a phone's 2.625, to see its layout on a
  // desktop); 0: the display's own. [Limit: 0, or 0.5 to 8]
  float density = 0;
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Whether a display server is there to open a window on (X11 or Wayland).
  static bool DisplayAvailable();

  // Starts SDL's video, opens the window and makes its GL context current. A display
  // that is named but does not answer is an error, not an invisible window.
  bool Open(const WindowSettings& settings, std::string& error);
  void Close();
  bool IsOpen() const { return _window != nullptr; }
  bool IsEmbeddedGl() const { return _embedded; }

  // Reads the drawable size and the density into engine::Screen; call once a frame before drawing.
  void RefreshSize();
  void Swap();
  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const;
  // Whether the driver took the swap interval; some take it and still never wait.
  bool HasVsync() const { return _vsync; }
  // The refresh of the display the window is on, in frames a second; 0 when unknown.
  int RefreshRate() const;
  // The window's icon: `rgba` holds width x height pixels, 4 bytes each, rows from the top.
  void SetIcon(int width, int height, const std::vector<std::uint8_t>& rgba);

 private:
  void* _window = nullptr;   // SDL_Window
  void* _context = nullptr;  // SDL_GLContext
  bool _embedded = false;
  bool _vsync = false;
  float _density = 0;      // the settings' override
  int _windowedWidth = 1;  // the size to come back to from fullscreen, in window units
  int _windowedHeight = 1;
};

}  // namespace engine
