#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputActions.h"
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
    ",", ".", "/", ";", "'", "[", "]", "\\", "-", "=", "`",
    "Insert", "Delete", "Home", "End", "PageUp", "PageDown", "CapsLock",
};
constexpr std::array<std::string_view, PAD_BUTTON_COUNT> PAD_BUTTON_NAMES{
    "", "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder", "rightshoulder",
    "dpup", "dpdown", "dpleft", "dpright",
};
constexpr std::array<std::string_view, PAD_AXIS_COUNT> PAD_AXIS_NAMES{
    "", "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger",
};
// clang-format on

constexpr int MOUSE_TOUCH_ID = 0;

// The edges are kept apart from `held`: a press and release within one frame leave `held` false
// with `down` and `up` both true, so neither is lost.
struct ButtonState {
  bool held = false;
  bool down = false;    // went down this frame
  bool up = false;      // released this frame
  bool masked = false;  // held while a gate was up: unseen by the game until let go
};

enum class AxisKind { Horizontal, Vertical, MouseX, MouseY, PadLookX, PadLookY, Unknown };

struct TrackedTouch {
  Touch touch;
  bool beganThisFrame = false;
  bool masked = false;  // down while a gate was up: unseen by the game until it ends
};

struct State {
  std::array<ButtonState, KEY_COUNT> keys{};
  std::array<ButtonState, MOUSE_BUTTON_COUNT> mouseButtons{};
  std::array<ButtonState, PAD_BUTTON_COUNT> padButtons{};
  std::array<float, PAD_AXIS_COUNT> padAxes{};
  bool padConnected = false;
  Vector2 mousePosition;
  Vector2 heldDelta;          // this frame's mouse movement made while the pointer was held
  bool platformHolds = true;  // without a platform, the lock wish is the hold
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
  bool pressedYet = false;  // a key, a button, the mouse or a finger has gone down in this run
  bool touchScreen = false;
  bool quitRequested = false;
  bool focused = true;
  bool focusLost = false;       // this frame
  bool gatedThisFrame = false;  // a gate was up at some moment of this frame
  std::set<std::string, std::less<>> reportedAxes;
};

// Built on first use, so a call made during another file's static initialisation still finds it
// constructed.
State& S() {
  static State state;
  return state;
}

InputListener* listener = nullptr;
int feedDepth = 0;  // feeds within a feed are Input's own doing, not a source's

// Held over a feed: tells the listener of it when a source made it.
class FeedReport {
 public:
  explicit FeedReport(const FedInput& input) {
    if (feedDepth++ == 0 && listener) listener->Fed(input);
  }
  FeedReport() { ++feedDepth; }  // a feed of Input's own, told to nobody
  ~FeedReport() { --feedDepth; }
  FeedReport(const FeedReport&) = delete;
  FeedReport& operator=(const FeedReport&) = delete;
};

void Press(ButtonState& button, bool down) {
  if (down == button.held) return;  // key repeat and doubled events carry no edge
  button.held = down;
  (down ? button.down : button.up) = true;
  // A release leaves the mask alone, because the `up` edge of a masked button has to stay hidden
  // too; BeginFrame drops the mask on the next frame.
  if (down && InputGate::IsHeld()) button.masked = true;
}

// Whether the reader sees a button at all: the gate's pass sees everything.
bool Visible(const ButtonState& button) { return InputGate::Passing() || (!InputGate::Blocks() && !button.masked); }

// Movement has no held state to mask, so the whole frame is withheld if a gate was up at any
// moment of it, even when that gate has already gone.
bool MovementVisible() { return InputGate::Passing() || !S().gatedThisFrame; }

AxisKind AxisOf(std::string_view name) {
  if (name == "Horizontal") return AxisKind::Horizontal;
  if (name == "Vertical") return AxisKind::Vertical;
  if (name == "Mouse X") return AxisKind::MouseX;
  if (name == "Mouse Y") return AxisKind::MouseY;
  if (name == "Pad Look X") return AxisKind::PadLookX;
  if (name == "Pad Look Y") return AxisKind::PadLookY;
  return AxisKind::Unknown;
}

// A stick's lean past the dead zone, rescaled to run from 0 at its edge to 1.
float PastDeadZone(float value) {
  const float size = std::abs(value);
  if (size <= Input::PAD_DEAD_ZONE) return 0;
  return std::copysign(std::min((size - Input::PAD_DEAD_ZONE) / (1 - Input::PAD_DEAD_ZONE), 1.0f), value);
}

// Sticks are movement too: under a gate they read 0 as the mouse does.
float PadStick(PadAxis axis) {
  if (!InputGate::Passing() && InputGate::Blocks()) return 0;
  return PastDeadZone(S().padAxes[static_cast<int>(axis)]);
}

// Opposite keys cancel: A with D gives 1 - 1 = 0. Two keys for one direction count once, so D with
// the right arrow gives 1, not 2.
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
  using Actions = InputActions;
  return kind == AxisKind::Horizontal
             ? KeyPair(Actions::KeyOf(Actions::LEFT), Key::LeftArrow, Actions::KeyOf(Actions::RIGHT), Key::RightArrow)
             : KeyPair(Actions::KeyOf(Actions::BACK), Key::DownArrow, Actions::KeyOf(Actions::FORWARD), Key::UpArrow);
}

// SDL's sticks point y down; the axes point it up, as forward and looking up are.
float StickAxis(AxisKind kind) {
  switch (kind) {
    case AxisKind::Horizontal:
      return PadStick(PadAxis::LeftX);
    case AxisKind::Vertical:
      return -PadStick(PadAxis::LeftY);
    case AxisKind::PadLookX:
      return PadStick(PadAxis::RightX);
    case AxisKind::PadLookY:
      return -PadStick(PadAxis::RightY);
    default:
      return 0;
  }
}

float Limit(float value) { return std::clamp(value, -1.0f, 1.0f); }

float Ease(float value, float raw, float seconds) {
  if (raw != 0 && value != 0 && (raw > 0) != (value > 0)) value = 0;
  const float step = Input::AXIS_SENSITIVITY * seconds;
  return value < raw ? std::min(value + step, raw) : std::max(value - step, raw);
}

// Once per name: a wrong name in a per-frame step would otherwise flood the log.
void ReportUnknownAxis(std::string_view axis) {
  if (S().reportedAxes.insert(std::string(axis)).second)
    Log::Error("Input: no axis named '", axis,
               "' (there are Horizontal, Vertical, Mouse X, Mouse Y, Pad Look X and Pad Look Y)");
}

// Has to follow each change to `tracked`, since readers see only these copies. It refills the
// vectors in place, so feeding a touch or taking a gate inside a loop over Touches() invalidates
// that loop's iterators.
void RebuildTouches() {
  State& state = S();
  state.touches.clear();
  state.seenTouches.clear();
  for (const TrackedTouch& tracked : state.tracked) {
    state.touches.push_back(tracked.touch);
    if (!tracked.masked) state.seenTouches.push_back(tracked.touch);
  }
}

// Touches() returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<Touch> NO_TOUCHES;

Input::KeyLabeler& Labeler() {
  static Input::KeyLabeler labeler = nullptr;
  return labeler;
}

ButtonState* PadButtonState(PadButton button) {
  const int index = static_cast<int>(button);
  return index > 0 && index < PAD_BUTTON_COUNT ? &S().padButtons[index] : nullptr;
}

// The pointer leads into a vector and is good only until a touch is added or erased.
TrackedTouch* FindTouch(int fingerId) {
  for (TrackedTouch& tracked : S().tracked)
    if (tracked.touch.fingerId == fingerId) return &tracked;
  return nullptr;
}

bool Ended(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

Key KeyFromName(std::string_view sdlName) {
  const auto same = [sdlName](std::string_view name) {
    // The sizes are compared first because std::equal walks `sdlName` by the length of `name`. The
    // casts keep bytes above 127 from reaching tolower as negative numbers, which is undefined.
    return name.size() == sdlName.size() && std::equal(name.begin(), name.end(), sdlName.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
  };
  // Index 0 belongs to Key::Unknown, so the search starts at 1. The index is cast straight to Key,
  // which means KEY_NAMES must keep the order of the enum.
  for (int i = 1; i < KEY_COUNT; ++i)
    if (same(KEY_NAMES[i])) return static_cast<Key>(i);
  return Key::Unknown;
}

std::string_view KeyName(Key key) {
  const int index = static_cast<int>(key);
  return index >= 0 && index < KEY_COUNT ? KEY_NAMES[index] : std::string_view{};
}

PadButton PadButtonFromName(std::string_view sdlName) {
  for (int i = 1; i < PAD_BUTTON_COUNT; ++i)
    if (PAD_BUTTON_NAMES[i] == sdlName) return static_cast<PadButton>(i);
  return PadButton::Unknown;
}

std::string_view PadButtonName(PadButton button) {
  const int index = static_cast<int>(button);
  return index >= 0 && index < PAD_BUTTON_COUNT ? PAD_BUTTON_NAMES[index] : std::string_view{};
}

PadAxis PadAxisFromName(std::string_view sdlName) {
  for (int i = 1; i < PAD_AXIS_COUNT; ++i)
    if (PAD_AXIS_NAMES[i] == sdlName) return static_cast<PadAxis>(i);
  return PadAxis::Unknown;
}

std::string_view PadAxisName(PadAxis axis) {
  const int index = static_cast<int>(axis);
  return index >= 0 && index < PAD_AXIS_COUNT ? PAD_AXIS_NAMES[index] : std::string_view{};
}

bool Input::GetPadButton(PadButton button) {
  const ButtonState* state = PadButtonState(button);
  return state && state->held && Visible(*state);
}
bool Input::GetPadButtonDown(PadButton button) {
  const ButtonState* state = PadButtonState(button);
  return state && state->down && Visible(*state);
}
bool Input::GetPadButtonUp(PadButton button) {
  const ButtonState* state = PadButtonState(button);
  return state && state->up && Visible(*state);
}

float Input::GetPadAxis(PadAxis axis) {
  const int index = static_cast<int>(axis);
  if (index <= 0 || index >= PAD_AXIS_COUNT || (!InputGate::Passing() && InputGate::Blocks())) return 0;
  return S().padAxes[index];
}

bool Input::PadConnected() { return S().padConnected; }

std::string Input::KeyLabel(Key key) {
  if (key == Key::Unknown) return "";
  if (const KeyLabeler labeler = Labeler()) {
    std::string label = labeler(key);
    if (!label.empty()) return label;
  }
  return std::string(KeyName(key));
}

void Input::SetKeyLabeler(KeyLabeler labeler) { Labeler() = labeler; }

bool Input::GetKey(Key key) {
  if (key == Key::Unknown) return false;
  const ButtonState& button = S().keys[static_cast<int>(key)];
  return button.held && Visible(button);
}
// A key pressed and let go within the same frame still reads true here, although GetKey is already
// false.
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
      return Limit(RawKeyAxis(kind) + StickAxis(kind));
    case AxisKind::PadLookX:
    case AxisKind::PadLookY:
      return StickAxis(kind);
    case AxisKind::MouseX:
      return MovementVisible() ? S().heldDelta.x * MOUSE_X_SCALE : 0;
    case AxisKind::MouseY:
      return MovementVisible() ? S().heldDelta.y * MOUSE_Y_SCALE : 0;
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
      return Limit(Ease(state.horizontalStart, RawKeyAxis(kind), state.frameSeconds) + StickAxis(kind));
    case AxisKind::Vertical:
      return Limit(Ease(state.verticalStart, RawKeyAxis(kind), state.frameSeconds) + StickAxis(kind));
    case AxisKind::MouseX:
    case AxisKind::MouseY:
    case AxisKind::PadLookX:
    case AxisKind::PadLookY:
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

// A pass also sees the masked touches, so counts and indexes can differ between the gate's holder
// and the game.
const std::vector<Touch>& Input::Touches() {
  if (InputGate::Passing()) return S().touches;
  return InputGate::Blocks() ? NO_TOUCHES : S().seenTouches;
}

CursorLockMode Input::LockState() { return S().lockMode; }
void Input::SetLockState(CursorLockMode mode) { S().lockMode = mode; }
bool Input::PointerHeld() {
  const State& state = S();
  return state.lockMode == CursorLockMode::Locked && state.platformHolds && state.focused;
}
void Input::FeedPointerHeld(bool held) { S().platformHolds = held; }
bool Input::CursorVisible() { return S().cursorVisible && S().lockMode != CursorLockMode::Locked; }
void Input::SetCursorVisible(bool visible) { S().cursorVisible = visible; }

bool Input::MouseActsAsTouch() { return S().mouseActsAsTouch; }

void Input::SetMouseActsAsTouch(bool acts) {
  State& state = S();
  if (state.mouseActsAsTouch == acts) return;
  // A press in progress belongs to the old scheme; finish it there.
  if (state.mouseActsAsTouch && state.mouseButtons[0].held) {
    const FeedReport own;
    FeedTouch(MOUSE_TOUCH_ID, TouchPhase::Canceled, state.mousePosition);
  }
  state.mouseActsAsTouch = acts;
}

bool Input::TouchScreenSeen() { return S().touchScreen; }
void Input::FeedTouchScreen() { S().touchScreen = true; }

bool Input::QuitRequested() { return S().quitRequested; }
void Input::RequestQuit() { S().quitRequested = true; }

bool Input::HasFocus() { return S().focused; }
bool Input::FocusLost() { return S().focusLost; }

void Input::FeedFocus(bool focused) {
  const FeedReport report({.kind = FedInput::Kind::Focus, .down = focused});
  State& state = S();
  if (state.focused && !focused) state.focusLost = true;
  state.focused = focused;
}

// Gates are recorded elsewhere, so one that is still held goes on blocking after a reset.
void Input::Reset() { S() = State{}; }

void Input::BeginFrame(float realSeconds) {
  State& state = S();
  // The keys' eased part alone: the stick is added afresh each frame.
  state.horizontalStart = Ease(state.horizontalStart, RawKeyAxis(AxisKind::Horizontal), state.frameSeconds);
  state.verticalStart = Ease(state.verticalStart, RawKeyAxis(AxisKind::Vertical), state.frameSeconds);
  state.frameSeconds = std::max(realSeconds, 0.0f);
  state.gatedThisFrame = InputGate::IsHeld();
  for (ButtonState& key : state.keys) key = {key.held, false, false, key.masked && key.held};
  for (ButtonState& button : state.mouseButtons) button = {button.held, false, false, button.masked && button.held};
  for (ButtonState& button : state.padButtons) button = {button.held, false, false, button.masked && button.held};
  state.heldDelta = {};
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
  const FeedReport report({.kind = FedInput::Kind::Key, .key = key, .down = down});
  S().pressedYet = S().pressedYet || down;
  if (key != Key::Unknown) Press(S().keys[static_cast<int>(key)], down);
}

void Input::FeedMouseMove(Vector2 position, Vector2 delta) {
  const FeedReport report({.kind = FedInput::Kind::MouseMove, .position = position, .delta = delta});
  State& state = S();
  state.mousePosition = position;
  if (PointerHeld()) state.heldDelta += delta;
  if (state.mouseActsAsTouch && state.mouseButtons[0].held) FeedTouch(MOUSE_TOUCH_ID, TouchPhase::Moved, position);
}

void Input::FeedMouseButton(int button, bool down) {
  const FeedReport report({.kind = FedInput::Kind::MouseButton, .button = button, .down = down});
  State& state = S();
  if (button < 0 || button >= MOUSE_BUTTON_COUNT) return;
  state.pressedYet = state.pressedYet || down;
  const bool wasHeld = state.mouseButtons[button].held;
  Press(state.mouseButtons[button], down);
  if (button != 0 || !state.mouseActsAsTouch || wasHeld == down) return;
  FeedTouch(MOUSE_TOUCH_ID, down ? TouchPhase::Began : TouchPhase::Ended, state.mousePosition);
}

namespace {
void SwallowButton(ButtonState& button) {
  button.down = button.up = false;
  button.masked = button.held;
}
}  // namespace

void Input::Swallow(Key key) {
  if (key != Key::Unknown) SwallowButton(S().keys[static_cast<int>(key)]);
}

void Input::Swallow(PadButton button) {
  if (ButtonState* state = PadButtonState(button)) SwallowButton(*state);
}

void Input::FeedScroll(Vector2 steps) {
  const FeedReport report({.kind = FedInput::Kind::Scroll, .delta = steps});
  S().scroll += steps;
}

void Input::FeedPadButton(PadButton button, bool down) {
  const FeedReport report({.kind = FedInput::Kind::PadButton, .down = down, .padButton = button});
  S().pressedYet = S().pressedYet || down;
  if (ButtonState* state = PadButtonState(button)) Press(*state, down);
}

void Input::FeedPadAxis(PadAxis axis, float value) {
  const FeedReport report({.kind = FedInput::Kind::PadAxis, .padAxis = axis, .value = value});
  const int index = static_cast<int>(axis);
  if (index > 0 && index < PAD_AXIS_COUNT && std::isfinite(value)) S().padAxes[index] = Limit(value);
}

void Input::FeedPadConnected(bool connected) {
  const FeedReport report({.kind = FedInput::Kind::PadConnected, .down = connected});
  State& state = S();
  state.padConnected = connected;
  if (connected) return;
  for (ButtonState& button : state.padButtons) Press(button, false);
  state.padAxes = {};
}

bool Input::FeedTouch(int fingerId, TouchPhase phase, Vector2 position) {
  const FeedReport report({.kind = FedInput::Kind::Touch, .position = position, .fingerId = fingerId, .phase = phase});
  State& state = S();
  TrackedTouch* tracked = FindTouch(fingerId);
  if (phase == TouchPhase::Began) {
    // The mouse acting as a finger makes its touches within its own feed: not a finger's.
    if (!state.pressedYet && feedDepth == 1) state.touchScreen = true;
    state.pressedYet = true;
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

void Input::SetListener(InputListener* listening) { listener = listening; }

void Input::GateChanged(bool held) {
  State& state = S();
  state.gatedThisFrame = true;
  if (!held) return;
  for (ButtonState& key : state.keys) key.masked = key.masked || key.held;
  for (ButtonState& button : state.mouseButtons) button.masked = button.masked || button.held;
  for (ButtonState& button : state.padButtons) button.masked = button.masked || button.held;
  for (TrackedTouch& tracked : state.tracked) tracked.masked = true;
  RebuildTouches();
}

}  // namespace engine
