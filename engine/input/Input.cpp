#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputGate.h"

namespace engine {
namespace {

// clang-format off
constexpr std::array<std::string_view, KEY_COUNT> KEY_NAMES{
    "",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Escape", "Tab", "Return", "Backspace",
    "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt",
    "Up", "Down", "Left", "Right",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// clang-format on

constexpr int MOUSE_TOUCH_ID = 0;

struct ButtonState {
  bool held = false;
  bool down = false;    // went down this frame
  bool up = false;      // released this frame
  bool masked = false;  // held while a gate was up: unseen by the game until let go
};

enum class AxisKind { Horizontal, Vertical, MouseX, MouseY, Unknown };

struct TrackedTouch {
  Touch touch;
  bool beganThisFrame = false;
  bool masked = false;  // down while a gate was up: unseen by the game until it ends
};

struct State {
  std::array<ButtonState, KEY_COUNT> keys{};
  std::array<ButtonState, MOUSE_BUTTON_COUNT> mouseButtons{};
  Vector2 mousePosition;
  Vector2 mouseDelta;
  Vector2 scroll;
  std::vector<TrackedTouch> tracked;
  std::vector<Touch> touches;      // the public view of `tracked`, rebuilt on change
  std::vector<Touch> seenTouches;  // the game's view: without the masked ones
  // The smoothed axes as they stood when the frame began, and that frame's length:
  // the value a frame reports depends only on them and on the keys held now.
  float horizontalStart = 0, verticalStart = 0;
  float frameSeconds = 0;
  CursorLockMode lockMode = CursorLockMode::None;
  bool cursorVisible = true;
  bool mouseActsAsTouch = false;
  bool quitRequested = false;
  bool focused = true;
  bool focusLost = false;       // this frame
  bool gatedThisFrame = false;  // a gate was up at some moment of this frame
  std::set<std::string, std::less<>> reportedAxes;
};

State& S() {
  static State state;
  return state;
}

void Press(ButtonState& button, bool down) {
  if (down == button.held) return;  // key repeat and doubled events carry no edge
  button.held = down;
  (down ? button.down : button.up) = true;
  if (down && InputGate::IsHeld()) button.masked = true;
}

// Whether the reader sees a button at all: the gate's pass sees everything.
bool Visible(const ButtonState& button) { return InputGate::Passing() || (!InputGate::Blocks() && !button.masked); }

bool MovementVisible() { return InputGate::Passing() || !S().gatedThisFrame; }

AxisKind AxisOf(std::string_view name) {
  if (name == "Horizontal") return AxisKind::Horizontal;
  if (name == "Vertical") return AxisKind::Vertical;
  if (name == "Mouse X") return AxisKind::MouseX;
  if (name == "Mouse Y") return AxisKind::MouseY;
  return AxisKind::Unknown;
}

float KeyPair(Key negative, Key negativeArrow, Key positive, Key positiveArrow) {
  const auto& keys = S().keys;
  const auto held = [&](Key key) {
    const ButtonState& button = keys[static_cast<int>(key)];
    return button.held && Visible(button);
  };
  float value = 0;
  if (held(positive) || held(positiveArrow)) value += 1;
  if (held(negative) || held(negativeArrow)) value -= 1;
  return value;
}

float RawKeyAxis(AxisKind kind) {
  return kind == AxisKind::Horizontal ? KeyPair(Key::A, Key::LeftArrow, Key::D, Key::RightArrow)
                                      : KeyPair(Key::S, Key::DownArrow, Key::W, Key::UpArrow);
}

float Ease(float value, float raw, float seconds) {
  if (raw != 0 && value != 0 && (raw > 0) != (value > 0)) value = 0;
  const float step = Input::AXIS_SENSITIVITY * seconds;
  return value < raw ? std::min(value + step, raw) : std::max(value - step, raw);
}

// Once per name: a wrong name in a per-frame step would otherwise flood the log.
void ReportUnknownAxis(std::string_view axis) {
  if (S().reportedAxes.insert(std::string(axis)).second)
    Log::Error("Input: no axis named '", axis, "' (there are Horizontal, Vertical, Mouse X and Mouse Y)");
}

void RebuildTouches() {
  State& state = S();
  state.touches.clear();
  state.seenTouches.clear();
  for (const TrackedTouch& tracked : state.tracked) {
    state.touches.push_back(tracked.touch);
    if (!tracked.masked) state.seenTouches.push_back(tracked.touch);
  }
}

const std::vector<Touch> NO_TOUCHES;

TrackedTouch* FindTouch(int fingerId) {
  for (TrackedTouch& tracked : S().tracked)
    if (tracked.touch.fingerId == fingerId) return &tracked;
  return nullptr;
}

bool Ended(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

Key KeyFromName(std::string_view sdlName) {
  const auto same = [sdlName](std::string_view name) {
    return name.size() == sdlName.size() && std::equal(name.begin(), name.end(), sdlName.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
  };
  for (int i = 1; i < KEY_COUNT; ++i)
    if (same(KEY_NAMES[i])) return static_cast<Key>(i);
  return Key::Unknown;
}

std::string_view KeyName(Key key) {
  const int index = static_cast<int>(key);
  return index >= 0 && index < KEY_COUNT ? KEY_NAMES[index] : std::string_view{};
}

bool Input::GetKey(Key key) {
  if (key == Key::Unknown) return false;
  const ButtonState& button = S().keys[static_cast<int>(key)];
  return button.held && Visible(button);
}
bool Input::GetKeyDown(Key key) {
  if (key == Key::Unknown) return false;
  const ButtonState& button = S().keys[static_cast<int>(key)];
  return button.down && Visible(button);
}
bool Input::GetKeyUp(Key key) {
  if (key == Key::Unknown) return false;
  const ButtonState& button = S().keys[static_cast<int>(key)];
  return button.up && Visible(button);
}

float Input::GetAxisRaw(std::string_view axis) {
  switch (const AxisKind kind = AxisOf(axis)) {
    case AxisKind::Horizontal:
    case AxisKind::Vertical:
      return RawKeyAxis(kind);
    case AxisKind::MouseX:
      return MovementVisible() ? S().mouseDelta.x * MOUSE_X_SCALE : 0;
    case AxisKind::MouseY:
      return MovementVisible() ? S().mouseDelta.y * MOUSE_Y_SCALE : 0;
    case AxisKind::Unknown:
      break;
  }
  ReportUnknownAxis(axis);
  return 0;
}

float Input::GetAxis(std::string_view axis) {
  const State& state = S();
  switch (const AxisKind kind = AxisOf(axis)) {
    case AxisKind::Horizontal:
      return Ease(state.horizontalStart, RawKeyAxis(kind), state.frameSeconds);
    case AxisKind::Vertical:
      return Ease(state.verticalStart, RawKeyAxis(kind), state.frameSeconds);
    case AxisKind::MouseX:
    case AxisKind::MouseY:
      return GetAxisRaw(axis);
    case AxisKind::Unknown:
      break;
  }
  ReportUnknownAxis(axis);
  return 0;
}

bool Input::GetMouseButton(int button) {
  if (button < 0 || button >= MOUSE_BUTTON_COUNT) return false;
  const ButtonState& state = S().mouseButtons[button];
  return state.held && Visible(state);
}
bool Input::GetMouseButtonDown(int button) {
  if (button < 0 || button >= MOUSE_BUTTON_COUNT) return false;
  const ButtonState& state = S().mouseButtons[button];
  return state.down && Visible(state);
}
bool Input::GetMouseButtonUp(int button) {
  if (button < 0 || button >= MOUSE_BUTTON_COUNT) return false;
  const ButtonState& state = S().mouseButtons[button];
  return state.up && Visible(state);
}
Vector2 Input::MousePosition() { return S().mousePosition; }
Vector2 Input::MouseScrollDelta() { return MovementVisible() ? S().scroll : Vector2{}; }

int Input::TouchCount() { return static_cast<int>(Touches().size()); }

Touch Input::GetTouch(int index) {
  if (index >= 0 && index < TouchCount()) return Touches()[index];
  Log::Error("Input::GetTouch: no touch ", index, " (there are ", TouchCount(), ")");
  return {};
}

const std::vector<Touch>& Input::Touches() {
  if (InputGate::Passing()) return S().touches;
  return InputGate::Blocks() ? NO_TOUCHES : S().seenTouches;
}

CursorLockMode Input::LockState() { return S().lockMode; }
void Input::SetLockState(CursorLockMode mode) { S().lockMode = mode; }
bool Input::CursorVisible() { return S().cursorVisible && S().lockMode != CursorLockMode::Locked; }
void Input::SetCursorVisible(bool visible) { S().cursorVisible = visible; }

bool Input::MouseActsAsTouch() { return S().mouseActsAsTouch; }

void Input::SetMouseActsAsTouch(bool acts) {
  State& state = S();
  if (state.mouseActsAsTouch == acts) return;
  // A press in progress belongs to the old scheme; finish it there.
  if (state.mouseActsAsTouch && state.mouseButtons[0].held)
    FeedTouch(MOUSE_TOUCH_ID, TouchPhase::Canceled, state.mousePosition);
  state.mouseActsAsTouch = acts;
}

bool Input::QuitRequested() { return S().quitRequested; }
void Input::RequestQuit() { S().quitRequested = true; }

bool Input::HasFocus() { return S().focused; }
bool Input::FocusLost() { return S().focusLost; }

void Input::FeedFocus(bool focused) {
  State& state = S();
  if (state.focused && !focused) state.focusLost = true;
  state.focused = focused;
}

void Input::Reset() { S() = State{}; }

void Input::BeginFrame(float realSeconds) {
  State& state = S();
  state.horizontalStart = GetAxis("Horizontal");
  state.verticalStart = GetAxis("Vertical");
  state.frameSeconds = std::max(realSeconds, 0.0f);
  state.gatedThisFrame = InputGate::IsHeld();
  for (ButtonState& key : state.keys) key = {key.held, false, false, key.masked && key.held};
  for (ButtonState& button : state.mouseButtons) button = {button.held, false, false, button.masked && button.held};
  state.mouseDelta = {};
  state.scroll = {};
  state.focusLost = false;
  std::erase_if(state.tracked, [](const TrackedTouch& tracked) { return Ended(tracked.touch.phase); });
  for (TrackedTouch& tracked : state.tracked) {
    tracked.touch.phase = TouchPhase::Stationary;
    tracked.touch.deltaPosition = {};
    tracked.beganThisFrame = false;
  }
  RebuildTouches();
}

void Input::FeedKey(Key key, bool down) {
  if (key != Key::Unknown) Press(S().keys[static_cast<int>(key)], down);
}

void Input::FeedMouseMove(Vector2 position, Vector2 delta) {
  State& state = S();
  state.mousePosition = position;
  state.mouseDelta += delta;
  if (state.mouseActsAsTouch && state.mouseButtons[0].held) FeedTouch(MOUSE_TOUCH_ID, TouchPhase::Moved, position);
}

void Input::FeedMouseButton(int button, bool down) {
  State& state = S();
  if (button < 0 || button >= MOUSE_BUTTON_COUNT) return;
  const bool wasHeld = state.mouseButtons[button].held;
  Press(state.mouseButtons[button], down);
  if (button != 0 || !state.mouseActsAsTouch || wasHeld == down) return;
  FeedTouch(MOUSE_TOUCH_ID, down ? TouchPhase::Began : TouchPhase::Ended, state.mousePosition);
}

void Input::FeedScroll(Vector2 steps) { S().scroll += steps; }

bool Input::FeedTouch(int fingerId, TouchPhase phase, Vector2 position) {
  State& state = S();
  TrackedTouch* tracked = FindTouch(fingerId);
  if (phase == TouchPhase::Began) {
    // A finger that lifts and lands within one frame: the new touch replaces the old.
    if (!tracked) tracked = &state.tracked.emplace_back();
    *tracked = TrackedTouch{Touch{fingerId, position, {}, TouchPhase::Began}, true, InputGate::IsHeld()};
    RebuildTouches();
    return true;
  }
  if (!tracked || Ended(tracked->touch.phase)) return false;
  Touch& touch = tracked->touch;
  touch.deltaPosition += position - touch.position;
  touch.position = position;
  // The first frame of a touch reports Began even when it has moved already.
  if (phase == TouchPhase::Moved && touch.deltaPosition == Vector2{}) phase = touch.phase;
  if (!tracked->beganThisFrame || Ended(phase)) touch.phase = phase;
  RebuildTouches();
  return true;
}

void Input::GateChanged(bool held) {
  State& state = S();
  state.gatedThisFrame = true;
  if (!held) return;
  for (ButtonState& key : state.keys) key.masked = key.masked || key.held;
  for (ButtonState& button : state.mouseButtons) button.masked = button.masked || button.held;
  for (TrackedTouch& tracked : state.tracked) tracked.masked = true;
  RebuildTouches();
}

}  // namespace engine
