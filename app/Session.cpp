#include "app/Session.h"

#include <algorithm>
#include <thread>

#include "app/GameIcon.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/SettingsStore.h"
#include "engine/input/Input.h"
#include "engine/render/ImageFile.h"

using engine::Log;

Session::Session(const std::filesystem::path& contentRoot) : _scene(contentRoot), _canvas(contentRoot) {}

// The renderers let go of their graphics before the window closes, since their GL context goes
// with it, and in the reverse of the order in which Start set them up.
Session::~Session() {
  if (_window.IsOpen()) {
    _canvas.ShutdownGraphics();
    _scene.ShutdownGraphics();
  }
  _window.Close();
}

bool Session::Start(bool wantWindow, const engine::WindowSettings& settings, std::string& error) {
  // A headless run lays out, hit-tests and clicks on the screen the window would have.
  engine::Screen::SetSize(settings.width, settings.height);
  engine::Screen::SetDensity(settings.density > 0 ? settings.density : 1.0f);
  if (!wantWindow) return true;
  if (!engine::Window::DisplayAvailable()) {
    Log::Info("No display found (neither DISPLAY nor WAYLAND_DISPLAY is set); running headless");
    return true;
  }
  if (!_window.Open(settings, error)) return false;
  if (!_scene.InitializeGraphics(error)) {
    _window.Close();
    return false;
  }
  if (!_canvas.InitializeGraphics(error)) {
    _scene.ShutdownGraphics();
    _window.Close();
    return false;
  }
  _window.SetIcon(GameIcon::WINDOW_SIZE, GameIcon::WINDOW_SIZE, GameIcon::Draw(GameIcon::WINDOW_SIZE));
  if (_window.HasVsync()) {
    _pacer.CapIfNotHeldBack(_window.RefreshRate());
  } else {
    _pacer.Cap(_window.RefreshRate());
  }
  return true;
}

// A system added twice keeps its first place. One added after Install does not reach the world
// until Install is called again.
void Session::AddSystem(engine::EngineSystem* system) {
  if (system && std::find(_systems.begin(), _systems.end(), system) == _systems.end()) _systems.push_back(system);
}

void Session::Install(engine::World& world) {
  for (engine::EngineSystem* system : _systems) world.AddSystem(system);
}

void Session::Uninstall(engine::World& world) {
  for (engine::EngineSystem* system : _systems) world.RemoveSystem(system);
}

// Call it once a frame, since each measured call moves _lastFrame. Calls at 10.000 s and 10.020 s
// return 1/60 for the first and 0.020 for the second.
double Session::NextFrameSeconds() {
  if (!HasWindow() || _fixedFrameTime) return HEADLESS_FRAME_SECONDS;
  const auto now = std::chrono::steady_clock::now();
  // The first frame has no predecessor to measure from; the world caps long frames itself.
  const double seconds = _firstFrame ? HEADLESS_FRAME_SECONDS : std::chrono::duration<double>(now - _lastFrame).count();
  _lastFrame = now;
  _firstFrame = false;
  return seconds;
}

void Session::BeginFrame() { _window.RefreshSize(); }

void Session::Present() {
  ToggleFullscreenOnKeys();
  _window.Swap();
  Pace();
}

void Session::ToggleFullscreenOnKeys() {
  using engine::Input;
  using engine::Key;
  const bool alt = Input::GetKey(Key::LeftAlt) || Input::GetKey(Key::RightAlt);
  if (!HasWindow() || !(Input::GetKeyDown(Key::F11) || (alt && Input::GetKeyDown(Key::Return)))) return;
  const bool fullscreen = !_window.IsFullscreen();
  _window.SetFullscreen(fullscreen);
  engine::SettingsStore::Main().SetInt(FULLSCREEN_KEY, fullscreen ? 1 : 0);
}

// Counted and scripted runs keep their fixed frame time and run as fast as they can.
void Session::Pace() {
  if (!HasWindow() || _fixedFrameTime) return;
  const FramePacer::Clock::duration wait = _pacer.FrameShown(FramePacer::Clock::now());
  if (_pacer.Capping() && !_toldCap) {
    _toldCap = true;
    Log::Info("Frames capped at ", _pacer.Rate(), " a second: vertical sync ",
              _window.HasVsync() ? "does not hold them back here" : "is refused here");
  }
  if (wait > FramePacer::Clock::duration::zero()) std::this_thread::sleep_for(wait);
}

bool Session::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
  engine::ImageData image;
  if (!_scene.ReadFrame(image)) {
    error = "cannot take a screenshot: there is no window";
    return false;
  }
  if (!engine::WritePngFile(file, image, error)) return false;
  Log::Info("Screenshot written to ", file.string());
  return true;
}
