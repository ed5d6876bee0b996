// What the player is pressing, this frame: keys (by their place on the keyboard)
// with their edges, a game controller's buttons and sticks, the movement and look
// axes, the mouse, touches with phases, the cursor lock and the quit request.
// Sources (the SDL events, a script) feed it after InputSystem starts the frame;
// an InputGate held over the game hides it all from the game's reads. It needs
// nothing beyond engine/core and works without any platform.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputListener.h"

namespace engine {

// clang-format off
enum class Key {
  Unknown,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Escape, Tab, Return, Backspace,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Comma, Period, Slash, Semicolon, Apostrophe, LeftBracket, RightBracket, Backslash, Minus, Equals, Backquote,
  Insert, Delete, Home, End, PageUp, PageDown, CapsLock,
};
// clang-format on

constexpr int KEY_COUNT = static_cast<int>(Key::CapsLock) + 1;

// A Key is a place on the keyboard, named as it reads on a US layout: Key::W is the
// key left of E's place whatever the layout prints on it. Names are SDL's scancode
// names ("W", "Escape", "Left Shift", "Up", ";"), in any letter case; Key::Unknown
// for anything else.
Key KeyFromName(std::string_view sdlName);
std::string_view KeyName(Key key);  // "" for Key::Unknown

// The buttons and axes of a game controller, as SDL's controller layer lays them
// out and names them ("a", "start", "dpup"; "leftx", "righttrigger").
// clang-format off
enum class PadButton {
  Unknown,
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight,
};
// clang-format on
constexpr int PAD_BUTTON_COUNT = static_cast<int>(PadButton::DpadRight) + 1;
enum class PadAxis { Unknown, LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
constexpr int PAD_AXIS_COUNT = static_cast<int>(PadAxis::RightTrigger) + 1;

PadButton PadButtonFromName(std::string_view sdlName);  // exact, lower case as SDL writes them
std::string_view PadButtonName(PadButton button);       // "" for PadButton::Unknown
PadAxis PadAxisFromName(std::string_view sdlName);
std::string_view PadAxisName(PadAxis axis);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // screen pixels, origin bottom-left
  Vector2 deltaPosition;  // screen pixels moved this frame
  TouchPhase phase = TouchPhase::Began;
};

enum class CursorLockMode {
  None,
  Locked,    // hidden and held in the window; only movement is reported
  Confined,  // visible, kept inside the window
};

constexpr int MOUSE_BUTTON_COUNT = 5;  // 0 left, 1 right, 2 middle, 3 and 4 the side buttons

class Input {
 public:
  static bool GetKey(Key key);      // held
  static bool GetKeyDown(Key key);  // went down this frame
  static bool GetKeyUp(Key key);    // released this frame

  // "Horizontal" (the keys bound to Left and Right, the arrows, the left stick) and
  // "Vertical" (Back and Forward, the arrows, the left stick pushed up): -1..1. The
  // keys' part eases towards its raw value at AXIS_SENSITIVITY units per real second,
  // also back to 0, and restarts from 0 when the direction reverses; the stick adds
  // its own deflection past PAD_DEAD_ZONE at once. "Mouse X" and "Mouse Y": this
  // frame's mouse movement in pixels x MOUSE_X_SCALE or MOUSE_Y_SCALE, y up; being a
  // distance, not a speed, their sum over frames does not depend on the frame rate.
  // Only movement made while the pointer is held (PointerHeld) counts: a free pointer
  // travels to the menus' buttons, and that travel is not a turn of the look.
  // "Pad Look X" and "Pad Look Y": the right stick past the dead zone, -1..1, y up.
  // Another name logs an error (once per name) and reads 0.
  static float GetAxis(std::string_view axis);
  static float GetAxisRaw(std::string_view axis);
  static constexpr float AXIS_SENSITIVITY = 3.0f;  // units per second
  // Axis units per pixel, set so that the look (250 degrees per unit of yaw, 150 of
  // pitch) turns 0.4 degrees per pixel either way.
  static constexpr float MOUSE_DEGREES_PER_PIXEL = 0.4f;
  static constexpr float MOUSE_X_SCALE = MOUSE_DEGREES_PER_PIXEL / 250.0f;
  static constexpr float MOUSE_Y_SCALE = MOUSE_DEGREES_PER_PIXEL / 150.0f;
  // How far a stick may lean and still read 0 (worn sticks rest off centre); past it
  // the reading is rescaled to run from 0 to 1. [0, 1)
  static constexpr float PAD_DEAD_ZONE = 0.2f;

  // A game controller: buttons as the keys (held, went down, released this frame)
  // and its axes in -1..1 as SDL reports them (sticks: y positive down; triggers
  // 0..1), without a dead zone. Nothing reads as pressed while none is connected.
  static bool GetPadButton(PadButton button);
  static bool GetPadButtonDown(PadButton button);
  static bool GetPadButtonUp(PadButton button);
  static float GetPadAxis(PadAxis axis);
  static bool PadConnected();

  // The name the player's keyboard layout prints on the key at `key`'s place ("Z" on
  // an AZERTY keyboard for Key::W). The platform supplies the layout; without one it
  // is KeyName.
  static std::string KeyLabel(Key key);
  using KeyLabeler = std::string (*)(Key key);
  static void SetKeyLabeler(KeyLabeler labeler);  // nullptr: KeyName again

  // Buttons 0..MOUSE_BUTTON_COUNT-1; others read as not pressed.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 MousePosition();     // screen pixels, origin bottom-left, y up
  static Vector2 MouseScrollDelta();  // wheel steps this frame; y > 0 away from the player

  // Active touches in the order they began; ended and cancelled ones stay for the
  // frame of their end. A touch that does not move turns Stationary on the next frame.
  static int TouchCount();
  static Touch GetTouch(int index);  // an index out of range logs an error and reads a default touch
  static const std::vector<Touch>& Touches();

  static CursorLockMode LockState();
  static void SetLockState(CursorLockMode mode);
  // Locked, with the focus, and held by the window as well: the platform says when
  // its hold has taken effect (FeedPointerHeld); without a platform the wish is enough.
  static bool PointerHeld();
  // Whether the cursor shows; never while Locked. The wish is kept for the other modes.
  static bool CursorVisible();
  static void SetCursorVisible(bool visible);

  // Mobile controls on the desktop: the left mouse button and the movement while it
  // is held are touch 0 with its phases. The mouse keeps reporting as well.
  static bool MouseActsAsTouch();
  static void SetMouseActsAsTouch(bool acts);

  // This device has a touch screen: the platform reported one (FeedTouchScreen), or the
  // run's first press was a finger's rather than a key's, a button's or the mouse's.
  static bool TouchScreenSeen();

  // The window was closed or the game asked to end; the main loop reads it.
  static bool QuitRequested();
  static void RequestQuit();

  // Whether the game's window has the keyboard focus (true without a window), and
  // whether it lost it this frame: the game pauses then, and the platform lets the
  // pointer go while another window has the focus.
  static bool HasFocus();
  static bool FocusLost();
  // A key or controller button that has done its work (it pressed a menu's button):
  // this frame's edges go, and it stays unseen until let go, so that its release does
  // not act again in the game the menu returned to.
  static void Swallow(Key key);
  static void Swallow(PadButton button);

  // Forgets everything: no keys, no touches, no lock; for tests and new runs.
  static void Reset();

  // --- the feeding side: InputSystem and the sources ---
  // Starts a frame of `realSeconds`: clears this frame's edges and movement, drops
  // ended touches, marks the others Stationary.
  static void BeginFrame(float realSeconds);
  static void FeedKey(Key key, bool down);
  // The pointer is now at `position`, having moved by `delta` (screen pixels, y up).
  // They differ when the cursor is locked or a script places the pointer.
  static void FeedMouseMove(Vector2 position, Vector2 delta);
  static void FeedMouseButton(int button, bool down);
  static void FeedScroll(Vector2 steps);
  static void FeedFocus(bool focused);
  // The platform's hold of the pointer (relative mouse mode) took effect or ended.
  static void FeedPointerHeld(bool held);
  static void FeedPadButton(PadButton button, bool down);
  static void FeedPadAxis(PadAxis axis, float value);  // clamped to -1..1
  // A controller came or went; when the last goes, its buttons are let go (with their
  // release edges) and its axes return to 0, so that nothing stays pushed.
  static void FeedPadConnected(bool connected);
  // The platform knows of a touch screen on this device.
  static void FeedTouchScreen();
  // False when the finger has no touch that began (a move, stationary or end out of turn).
  static bool FeedTouch(int fingerId, TouchPhase phase, Vector2 position);
  // An InputGate was taken or let go: what is held now stays unseen until let go,
  // and this frame's mouse movement and wheel are the gate's.
  static void GateChanged(bool held);
  // Every feed above, as it comes, goes to `listener` first (nullptr: none); Reset keeps it.
  static void SetListener(InputListener* listener);
};

}  // namespace engine
