#include "engine/platform/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/AppLifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

// By place, not by the letter the layout prints there: scancode names are the US names.
Key KeyOf(const SDL_Keysym& keysym) { return KeyFromName(SDL_GetScancodeName(keysym.scancode)); }

// What the layout prints on the key at that place; SDL names keys of no letter by the
// place's own name.
std::string LayoutLabel(Key key) {
  const SDL_Scancode scancode = SDL_GetScancodeFromName(std::string(KeyName(key)).c_str());
  if (scancode == SDL_SCANCODE_UNKNOWN) return "";
  const SDL_Keycode code = SDL_GetKeyFromScancode(scancode);
  const char* name = code == SDLK_UNKNOWN ? "" : SDL_GetKeyName(code);
  return name ? name : "";
}

float AxisValue(Sint16 value) { return std::max(static_cast<float>(value) / 32767.0f, -1.0f); }

// SDL counts left 1, middle 2, right 3, while Input gets left 0, right 1, middle 2, so subtracting
// one would swap right and middle.
int MouseButtonOf(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    case SDL_BUTTON_X1:
      return 3;
    case SDL_BUTTON_X2:
      return 4;
    default:
      return -1;
  }
}

// Window coordinates (y down) to screen pixels (y up); they differ in scale on high-density displays.
Vector2 PixelsPerWindowUnit(Uint32 windowId) {
  int width = 0, height = 0;
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &width, &height);
  // The size stays 0 when the window no longer exists; a scale of 1 then avoids dividing by zero.
  if (width <= 0 || height <= 0) return {1, 1};
  // A window 1280 units wide with 2560 drawable pixels gives a scale of 2.
  return {static_cast<float>(Screen::Width()) / static_cast<float>(width),
          static_cast<float>(Screen::Height()) / static_cast<float>(height)};
}

Vector2 ToScreen(Uint32 windowId, int x, int y) {
  const Vector2 scale = PixelsPerWindowUnit(windowId);
  // With scale 2 and a screen 1440 pixels high, window point (100, 50) becomes (200, 1440 - 100 =
  // 1340).
  return {static_cast<float>(x) * scale.x, static_cast<float>(Screen::Height()) - static_cast<float>(y) * scale.y};
}

Vector2 FingerToScreen(const SDL_TouchFingerEvent& finger) {
  // Touch y is 0 at the top edge: 0.25 on a screen 1440 high gives 0.75 * 1440 = 1080.
  return {finger.x * static_cast<float>(Screen::Width()), (1.0f - finger.y) * static_cast<float>(Screen::Height())};
}

// A screen touched where it shows, not a trackpad (which SDL also counts among its touch devices).
bool IsTouchScreen(SDL_TouchID device) { return SDL_GetTouchDeviceType(device) == SDL_TOUCH_DEVICE_DIRECT; }

// A phone's or tablet's screen is there from the start; a browser's shows with its first touch.
bool AnyTouchScreen() {
  for (int i = 0; i < SDL_GetNumTouchDevices(); ++i)
    if (IsTouchScreen(SDL_GetTouchDevice(i))) return true;
  return false;
}

void OnWindowEvent(const SDL_WindowEvent& event) {
  if (event.event == SDL_WINDOWEVENT_CLOSE) {
    Input::RequestQuit();
  } else if (event.event == SDL_WINDOWEVENT_FOCUS_LOST || event.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
    Input::FeedFocus(event.event == SDL_WINDOWEVENT_FOCUS_GAINED);
  } else if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    // Screen counts drawable pixels, which a high-density display makes larger than the window.
    SDL_Window* window = SDL_GetWindowFromID(event.windowID);
    int width = event.data1, height = event.data2;
    if (window) SDL_GL_GetDrawableSize(window, &width, &height);
    Screen::SetSize(width, height);
  }
}

}  // namespace

SdlInput::~SdlInput() {
  for (SDL_GameController* controller : _controllers) SDL_GameControllerClose(controller);
  if (Input::PadConnected()) Input::FeedPadConnected(false);
  if (_controllersTried) Input::SetKeyLabeler(nullptr);
  if (_startedControllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::StartControllers() {
  if (_controllersTried) return;
  _controllersTried = true;
  Input::SetKeyLabeler(&LayoutLabel);
  // The controllers present now announce themselves as added in the first events.
  // SDL counts the starts of a layer, so this source's start and end are its own.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning("Game controllers are not available: ", SDL_GetError());
    return;
  }
  _startedControllers = true;
  SDL_GameControllerEventState(SDL_ENABLE);
}

void SdlInput::OnControllerAdded(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    Log::Warning("Game controller ", deviceIndex, " cannot be opened: ", SDL_GetError());
    return;
  }
  // A controller already open announces itself again; SDL counts the second opening.
  if (std::find(_controllers.begin(), _controllers.end(), controller) != _controllers.end()) {
    SDL_GameControllerClose(controller);
    return;
  }
  _controllers.push_back(controller);
  const char* name = SDL_GameControllerName(controller);
  Log::Info("Game controller connected: ", name ? name : "(no name)");
  Input::FeedPadConnected(true);
}

void SdlInput::OnControllerRemoved(std::int32_t instanceId) {
  for (auto it = _controllers.begin(); it != _controllers.end(); ++it) {
    SDL_Joystick* joystick = SDL_GameControllerGetJoystick(*it);
    if (joystick && SDL_JoystickInstanceID(joystick) != instanceId) continue;
    SDL_GameControllerClose(*it);
    _controllers.erase(it);
    Log::Info("Game controller disconnected");
    // One left is enough to play on; the last one gone lets everything go.
    if (_controllers.empty()) Input::FeedPadConnected(false);
    return;
  }
}

void SdlInput::BeginFrame() {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
  StartControllers();
  if (!Input::TouchScreenSeen() && AnyTouchScreen()) Input::FeedTouchScreen();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        Input::RequestQuit();
        break;
      // A phone says both "will" and "did"; the lifecycle counts one trip. An app the system
      // ends (a page unloading, too) gets the same save and pause; the end is the system's.
      case SDL_APP_TERMINATING:
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        AppLifecycle::FeedBackground();
        break;
      case SDL_APP_WILLENTERFOREGROUND:
      case SDL_APP_DIDENTERFOREGROUND:
        AppLifecycle::FeedForeground();
        break;
      case SDL_APP_LOWMEMORY:
        AppLifecycle::FeedLowMemory();
        break;
      case SDL_WINDOWEVENT:
        OnWindowEvent(event.window);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (!event.key.repeat) Input::FeedKey(KeyOf(event.key.keysym), event.type == SDL_KEYDOWN);
        break;
      case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // the finger events report it already
        const Vector2 scale = PixelsPerWindowUnit(event.motion.windowID);
        // The first motion after the hold comes back is the mode's own jump, not the player's.
        const Vector2 delta = _holdSettling ? Vector2{}
                                            : Vector2{static_cast<float>(event.motion.xrel) * scale.x,
                                                      -static_cast<float>(event.motion.yrel) * scale.y};
        Input::FeedMouseMove(ToScreen(event.motion.windowID, event.motion.x, event.motion.y), delta);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID) break;
        Input::FeedMouseMove(ToScreen(event.button.windowID, event.button.x, event.button.y), {});
        Input::FeedMouseButton(MouseButtonOf(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
        break;
      case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Input::FeedScroll(Vector2{event.wheel.preciseX, event.wheel.preciseY} * flip);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        OnControllerAdded(event.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        OnControllerRemoved(event.cdevice.which);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        const char* name =
            SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(event.cbutton.button));
        Input::FeedPadButton(PadButtonFromName(name ? name : ""), event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      }
      case SDL_CONTROLLERAXISMOTION: {
        const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(event.caxis.axis));
        Input::FeedPadAxis(PadAxisFromName(name ? name : ""), AxisValue(event.caxis.value));
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Touches that SDL makes up from the mouse (Input does that itself when asked to), and a
        // trackpad's fingers, which move the pointer rather than touch the screen.
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || !IsTouchScreen(event.tfinger.touchId)) break;
        const bool down = event.type == SDL_FINGERDOWN;
        const int slot = FingerSlot(event.tfinger.fingerId, down);
        if (slot < 0) break;
        const TouchPhase phase = down                             ? TouchPhase::Began
                                 : event.type == SDL_FINGERMOTION ? TouchPhase::Moved
                                                                  : TouchPhase::Ended;
        Input::FeedTouch(slot, phase, FingerToScreen(event.tfinger));
        if (phase == TouchPhase::Ended) ReleaseFinger(slot);
        break;
      }
      default:
        break;
    }
  }
  _holdSettling = false;
  // After the events, so that a focus lost this frame lets the pointer go at once.
  ApplyCursor();
}

// Behind another window the pointer belongs to the player: neither held nor
// confined nor hidden. The game's wish comes back with the focus.
void SdlInput::ApplyCursor() {
  const bool focused = Input::HasFocus();
  const CursorLockMode lock = focused ? Input::LockState() : CursorLockMode::None;
  const bool visible = focused ? Input::CursorVisible() : true;
  // Until relative mode has taken effect the pointer is not held: motion before it is
  // the free pointer's travel.
  Input::FeedPointerHeld(_appliedLock == CursorLockMode::Locked);
  if (lock == _appliedLock && visible == _appliedVisible) return;
  SDL_Window* window = SDL_GetKeyboardFocus();
  if (!window) window = SDL_GetMouseFocus();
  if (!window && !focused) window = SDL_GL_GetCurrentWindow();
  if (!window) return;  // tried again once a window has the focus
  if (SDL_SetRelativeMouseMode(lock == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE) != 0 &&
      lock == CursorLockMode::Locked)
    Log::Warning("Cursor lock: relative mouse mode is not available: ", SDL_GetError());
  if (lock == CursorLockMode::Locked && _appliedLock != CursorLockMode::Locked) {
    // Whatever SDL gathered while the mode changed is dropped with the next frame's motion.
    SDL_GetRelativeMouseState(nullptr, nullptr);
    _holdSettling = true;
  }
  Input::FeedPointerHeld(lock == CursorLockMode::Locked);
  SDL_SetWindowGrab(window, lock == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
  if (lock != CursorLockMode::Locked) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  _appliedLock = lock;
  _appliedVisible = visible;
}

int SdlInput::FingerSlot(std::int64_t sdlFinger, bool claim) {
  // A released slot still holds its old finger id, so the in-use flag has to match as well.
  for (std::size_t slot = 0; slot < _fingers.size(); ++slot)
    if (_fingerInUse[slot] && _fingers[slot] == sdlFinger) return static_cast<int>(slot);
  if (!claim) return -1;
  // Fingers A and B take slots 0 and 1; if A lifts and C lands, C gets 0 while B keeps 1.
  for (std::size_t slot = 0; slot < _fingers.size(); ++slot) {
    if (_fingerInUse[slot]) continue;
    _fingers[slot] = sdlFinger;
    _fingerInUse[slot] = true;
    return static_cast<int>(slot);
  }
  // Both vectors grow together to keep their indices in step. They never shrink, so their length
  // is the largest number of fingers held at once.
  _fingers.push_back(sdlFinger);
  _fingerInUse.push_back(true);
  return static_cast<int>(_fingers.size() - 1);
}

void SdlInput::ReleaseFinger(int slot) {
  if (slot >= 0 && slot < static_cast<int>(_fingerInUse.size())) _fingerInUse[slot] = false;
}

}  // namespace engine
