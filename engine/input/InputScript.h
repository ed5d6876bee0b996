// Timed input read from a file of JSON lines, for scenarios and play-testing.
// Each line is one event; "at" counts seconds of frame time from the start of
// the run, so a script goes on while the game is paused. A recorded run is
// stamped by "frame" instead (the run's frame number, the first is 1), each
// event landing on the frame it came in; a script keeps to one of the two:
//   {"at": 2.0, "invoke": "SceneLoader.NewGame", "args": []}   on the first active one
//   {"at": 2.0, "invoke": "Door.Open", "target": "Room/Door", "args": [1.5]}
//   {"at": 2.5, "key_down": "W"}          "key_up"; names as SDL spells them
//   {"at": 3.0, "mouse_move": [12, -4]}   a movement in pixels, y up
//   {"at": 3.0, "mouse_move": [0, 0], "pos": [640, 360]}   the pointer placed, as a recording writes it
//   {"at": 3.2, "scroll": [0, 1]}         wheel steps, y > 0 away from the player
//   {"at": 3.5, "mouse_down": 0}          "mouse_up"; 0 left, 1 right, 2 middle
//   {"at": 4.0, "click": "PlayButton"}    or [x, y] in screen pixels: down now, up next frame
//   {"at": 4.5, "touch": {"id": 0, "phase": "began", "pos": [640, 360]}}
//   {"at": 5.0, "focus": false}           the window loses the keyboard focus; true gives it back
//   {"at": 5.0, "pad_down": "a"}          "pad_up"; a controller's buttons as SDL names them
//   {"at": 5.0, "pad_axis": "leftx", "value": 1.0}   -1..1 (y positive down), as SDL reports
//   {"at": 6.0, "pad_connected": false}   a controller unplugged (true: plugged in)
// A pad event plugs a controller in first, if none is.
// Click and touch positions count from the top-left corner, y down, as the overlay does.
// Events of one frame apply in file order. It feeds engine::Input, so add it to the
// world after InputSystem (and SdlInput).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

enum class ScriptAction {
  Invoke,
  KeyDown,
  KeyUp,
  MouseMove,
  MouseDown,
  MouseUp,
  ClickObject,
  ClickPoint,
  Touch,
  Focus,
  PadDown,
  PadUp,
  PadAxisMove,
  Scroll,
  PadConnected,
};

struct ScriptEvent {
  double at = 0;
  std::uint64_t frame = 0;  // a recording's stamp; 0 when timed by "at"
  int line = 0;
  ScriptAction action = ScriptAction::Invoke;
  std::string invoke;  // "Class.Method"
  ValueList arguments;
  Key key = Key::Unknown;
  int button = 0;                // a mouse button
  Vector2 vector;                // the movement, the wheel's steps, the click point or the touch position
  std::optional<Vector2> place;  // where a movement leaves the pointer, when the line says
  std::string target;            // the name (or path) of the object to click, or the path of the one to call
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  bool focused = true;  // "focus": the window has (true) or lost (false) the keyboard focus; a pad plugged in
  PadButton padButton = PadButton::Unknown;
  PadAxis padAxis = PadAxis::Unknown;
  float value = 0;  // the pad axis's
};

class InputScript : public EngineSystem {
 public:
  // Told of each call the script makes, as it makes it: a recording keeps them.
  using InvokeListener = void (*)(void* context, const ScriptEvent& event);
  void SetInvokeListener(InvokeListener listener, void* context) {
    _invokeListener = listener;
    _invokeContext = context;
  }

  // Reads the whole script; false with `error` naming the file and line when it does not fit.
  bool Load(const std::filesystem::path& file, std::string& error);
  bool Parse(std::string_view text, std::string_view source, std::string& error);

  void BeginFrame() override;
  bool Finished() const { return _next >= _events.size() && _pendingReleases.empty(); }
  const std::vector<ScriptEvent>& Events() const { return _events; }

 private:
  void Fire(const ScriptEvent& event);
  void Invoke(const ScriptEvent& event);
  void Click(const ScriptEvent& event);
  std::vector<ScriptEvent> _events;  // by time, then by line
  std::size_t _next = 0;
  std::vector<Vector2> _pendingReleases;  // clicks of the last frame, released in this one
  std::string _source;
  InvokeListener _invokeListener = nullptr;
  void* _invokeContext = nullptr;
};

// The first component of the named class (or a subclass) on an active object.
Component* FindFirstByClass(World& world, std::string_view className);

}  // namespace engine
