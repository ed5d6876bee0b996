// One run's platform: the window with its GL context (or none: headless), the
// 3D renderer, and the engine systems in frame order; it paces the frames.
// Headless runs make no window and no GL call and use a fixed frame time; so
// do scripted and counted windowed runs, so that they repeat a headless one.
// A window played in real time is held to the display's pace (FramePacer), and
// F11 or Alt+Enter switch it between fullscreen and a window, kept in the store.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/FramePacer.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/SceneRenderer.h"

class Session {
 public:
  static constexpr double HEADLESS_FRAME_SECONDS = 1.0 / 60.0;
  static constexpr const char* FULLSCREEN_KEY = "fullscreen";  // stored: 1 fullscreen, 0 a window

  explicit Session(const std::filesystem::path& contentRoot);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Opens the window when `wantWindow`; without a display it logs so and stays
  // headless, laying out on a screen of the settings' size. False only when a
  // display is there and the window still fails.
  bool Start(bool wantWindow, const engine::WindowSettings& settings, std::string& error);
  bool HasWindow() const { return _window.IsOpen(); }

  // Systems take part in the frame in the order they are added: input sources,
  // scripts, animation and audio, then the 3D pass (SceneDrawing()), then the canvas.
  // A null system is skipped, so headless-only gaps need no special case.
  void AddSystem(engine::EngineSystem* system);
  // The 3D pass, or nullptr when there is nothing to draw on.
  engine::SceneRenderer* SceneDrawing() { return HasWindow() ? &_scene : nullptr; }
  // The user interface and the overlay, drawn after the 3D pass; nullptr headless.
  engine::CanvasRenderer* CanvasDrawing() { return HasWindow() ? &_canvas : nullptr; }
  void Install(engine::World& world);
  void Uninstall(engine::World& world);

  // Every frame then covers the fixed frame time, window or not.
  void UseFixedFrameTime() { _fixedFrameTime = true; }
  // The seconds the coming frame covers: real time in a plain window, else fixed.
  double NextFrameSeconds();
  // Before world.Frame(): the window's size reaches engine::Screen.
  void BeginFrame();
  // After world.Frame(): answers the fullscreen keys, shows the drawn frame and waits
  // out the rest of the frame's share where vsync does not.
  void Present();
  // Writes the drawn frame, before Present(), as a PNG.
  bool SaveScreenshot(const std::filesystem::path& file, std::string& error);

 private:
  void ToggleFullscreenOnKeys();
  void Pace();

  engine::Window _window;
  FramePacer _pacer;
  engine::SceneRenderer _scene;
  engine::CanvasRenderer _canvas;
  std::vector<engine::EngineSystem*> _systems;
  std::chrono::steady_clock::time_point _lastFrame;
  bool _firstFrame = true;
  bool _fixedFrameTime = false;
  bool _toldCap = false;
};
