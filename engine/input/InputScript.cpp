#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <utility>

#include "engine/core/ClassRegistry.h"
#include "engine/core/FileReader.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/ScreenTargets.h"

namespace engine {
namespace {

// Lists and objects convert recursively; a JSON null ends as a default Value.
Value ToValue(const nlohmann::json& json) {
  if (json.is_boolean()) return Value(json.get<bool>());
  // Past int64 an integer stays a number, so a range check later sees its real size.
  if (json.is_number_unsigned() && json.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
    return Value(json.get<double>());
  // This test is true for unsigned numbers as well, so those too large for int64 had to be caught
  // above it.
  if (json.is_number_integer()) return Value(json.get<std::int64_t>());
  if (json.is_number()) return Value(json.get<double>());
  if (json.is_string()) return Value(json.get<std::string>());
  if (json.is_array()) {
    ValueList list;
    for (const auto& item : json) list.push_back(ToValue(item));
    return Value(std::move(list));
  }
  if (json.is_object()) {
    ValueObject object;
    for (const auto& [key, item] : json.items()) object.push_back({key, ToValue(item)});
    return Value(std::move(object));
  }
  return {};
}

bool ReadPair(const nlohmann::json& json, Vector2& out) {
  if (!json.is_array() || json.size() != 2 || !json[0].is_number() || !json[1].is_number()) return false;
  // A JSON number can exceed what a float holds: 1e39 is valid text but lies past about 3.4e38,
  // and converting it would have no defined result. `out` stays untouched on failure.
  constexpr double LIMIT = std::numeric_limits<float>::max();
  if (std::abs(json[0].get<double>()) > LIMIT || std::abs(json[1].get<double>()) > LIMIT) return false;
  out = {json[0].get<float>(), json[1].get<float>()};
  return true;
}

bool ReadPhase(const nlohmann::json& json, TouchPhase& out) {
  static constexpr std::pair<std::string_view, TouchPhase> PHASES[] = {
      {"began", TouchPhase::Began}, {"moved", TouchPhase::Moved},        {"stationary", TouchPhase::Stationary},
      {"ended", TouchPhase::Ended}, {"cancelled", TouchPhase::Canceled},
  };
  if (!json.is_string()) return false;
  // The match is exact, letter case included, so "Began" is refused.
  for (const auto& [name, phase] : PHASES)
    if (json.get<std::string>() == name) {
      out = phase;
      return true;
    }
  return false;
}

bool ReadTouch(const nlohmann::json& json, ScriptEvent& event) {
  // A size of 3 with all three names present leaves no room for an extra or misspelt key.
  if (!json.is_object() || json.size() != 3 || !json.contains("id") || !json.contains("phase") || !json.contains("pos"))
    return false;
  const nlohmann::json& id = json["id"];
  // The range is tested at 64 bits, before the narrowing to int; otherwise 4294967297 could turn
  // into finger 1.
  if (!id.is_number_integer() || id.get<std::int64_t>() < 0 || id.get<std::int64_t>() > 1000) return false;
  event.fingerId = id.get<int>();
  return ReadPhase(json["phase"], event.phase) && ReadPair(json["pos"], event.vector);
}

// Reads one event's own key into `event`; false with `error` when its value does not fit.
bool ReadAction(const std::string& key, const nlohmann::json& item, ScriptEvent& event, std::string& error) {
  if (key == "invoke") {
    event.action = ScriptAction::Invoke;
    if (item.is_string() && item.get<std::string>().find('.') != std::string::npos) {
      event.invoke = item.get<std::string>();
      return true;
    }
    error = "\"invoke\" needs \"Class.Method\"";
  } else if (key == "key_down" || key == "key_up") {
    event.action = key == "key_down" ? ScriptAction::KeyDown : ScriptAction::KeyUp;
    if (!item.is_string()) {
      error = "\"" + key + "\" needs a key name as SDL spells it, such as \"W\", \"Escape\" or \"Left Shift\"";
      return false;
    }
    event.key = KeyFromName(item.get<std::string>());
    if (event.key != Key::Unknown) return true;
    error = "\"" + key + "\": no key named \"" + item.get<std::string>() + "\"";
  } else if (key == "mouse_move") {
    event.action = ScriptAction::MouseMove;
    if (ReadPair(item, event.vector)) return true;
    error = "\"mouse_move\" needs [dx, dy] in pixels";
  } else if (key == "mouse_down" || key == "mouse_up") {
    event.action = key == "mouse_down" ? ScriptAction::MouseDown : ScriptAction::MouseUp;
    if (item.is_number_integer() && item.get<std::int64_t>() >= 0 && item.get<std::int64_t>() < MOUSE_BUTTON_COUNT) {
      event.button = item.get<int>();
      return true;
    }
    error = "\"" + key + "\" needs a mouse button 0.." + std::to_string(MOUSE_BUTTON_COUNT - 1);
  } else if (key == "click") {
    if (item.is_string() && !item.get<std::string>().empty()) {
      event.action = ScriptAction::ClickObject;
      event.target = item.get<std::string>();
      return true;
    }
    event.action = ScriptAction::ClickPoint;
    if (ReadPair(item, event.vector)) return true;
    error = "\"click\" needs an object name or [x, y] in screen pixels";
  } else if (key == "scroll") {
    event.action = ScriptAction::Scroll;
    if (ReadPair(item, event.vector)) return true;
    error = "\"scroll\" needs [x, y] in wheel steps";
  } else if (key == "pad_connected") {
    event.action = ScriptAction::PadConnected;
    if (item.is_boolean()) {
      event.focused = item.get<bool>();
      return true;
    }
    error = "\"pad_connected\" needs true or false";
  } else if (key == "focus") {
    // The window losing (false) or gaining (true) the keyboard focus, as another window would take it.
    event.action = ScriptAction::Focus;
    if (item.is_boolean()) {
      event.focused = item.get<bool>();
      return true;
    }
    error = "\"focus\" needs true or false";
  } else if (key == "touch") {
    event.action = ScriptAction::Touch;
    if (ReadTouch(item, event)) return true;
    error =
        "\"touch\" needs {\"id\": a finger 0..1000, \"phase\": \"began\", \"moved\", \"stationary\", \"ended\" or "
        "\"cancelled\", \"pos\": [x, y]}";
  } else if (key == "pad_down" || key == "pad_up") {
    event.action = key == "pad_down" ? ScriptAction::PadDown : ScriptAction::PadUp;
    event.padButton = item.is_string() ? PadButtonFromName(item.get<std::string>()) : PadButton::Unknown;
    if (event.padButton != PadButton::Unknown) return true;
    error = "\"" + key + "\" needs a controller button as SDL names it, such as \"a\", \"start\" or \"dpup\"";
  } else if (key == "pad_axis") {
    event.action = ScriptAction::PadAxisMove;
    event.padAxis = item.is_string() ? PadAxisFromName(item.get<std::string>()) : PadAxis::Unknown;
    if (event.padAxis != PadAxis::Unknown) return true;
    error = "\"pad_axis\" needs an axis as SDL names it: leftx, lefty, rightx, righty, lefttrigger or righttrigger";
  } else {
    error = "unknown event \"" + key + "\"";
  }
  return false;
}

// The line's "at" or "frame"; every line of a script has the kind its first one has.
bool ReadStamp(const nlohmann::json& json, ScriptEvent& event, std::optional<bool>& byFrame, std::string& error) {
  const bool frame = json.contains("frame");
  if (!frame && !json.contains("at")) {
    error = "\"at\" needs a number of seconds >= 0 (or \"frame\", a recording's frame number >= 1)";
    return false;
  }
  if (frame && json.contains("at")) {
    error = "one stamp a line: \"at\" or \"frame\", not both";
    return false;
  }
  if (byFrame && *byFrame != frame) {
    error = "\"at\" and \"frame\" do not mix in one script; its first line uses " +
            std::string(*byFrame ? "\"frame\"" : "\"at\"");
    return false;
  }
  byFrame = frame;
  if (frame) {
    const nlohmann::json& item = json["frame"];
    if (item.is_number_unsigned() && item.get<std::uint64_t>() >= 1) {
      event.frame = item.get<std::uint64_t>();
      return true;
    }
    error = "\"frame\" needs a frame number >= 1";
    return false;
  }
  if (json["at"].is_number() && json["at"].get<double>() >= 0) {
    event.at = json["at"].get<double>();
    return true;
  }
  error = "\"at\" needs a number of seconds >= 0";
  return false;
}

// Scripts write positions as the overlay does, from the top-left corner with y
// down; the engine's screen counts from the bottom-left with y up.
Vector2 FromScriptPosition(Vector2 point) { return {point.x, static_cast<float>(Screen::Height()) - point.y}; }
// Flipping y about the same height undoes itself, so one formula serves both ways: on a screen
// 1080 high, 100 becomes 980 and 980 becomes 100.
Vector2 ToScriptPosition(Vector2 point) { return FromScriptPosition(point); }

}  // namespace

// "First" means first in the order of AllObjects(). The result may be null, and callers have to
// test for it.
Component* FindFirstByClass(World& world, std::string_view className) {
  for (SceneObject* object : world.AllObjects()) {
    if (object->IsDestroying() || !object->ActiveInHierarchy()) continue;
    if (Component* found = object->GetComponentByClass(className)) return found;
  }
  return nullptr;
}

bool InputScript::Load(const std::filesystem::path& file, std::string& error) {
  std::string text;
  if (!FileReader::Read(file, FileKind::InputScript, text, error)) {
    error = "the input script " + file.string() + " " + error;
    return false;
  }
  return Parse(text, file.string(), error);
}

bool InputScript::Parse(std::string_view text, std::string_view source, std::string& error) {
  _events.clear();
  _pendingReleases.clear();
  _next = 0;
  _source = source;
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  std::optional<bool> byFrame;  // set by the first line
  while (std::getline(lines, line)) {
    ++number;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    const std::string where = std::string(source) + ":" + std::to_string(number) + ": ";
    std::string problem;
    const nlohmann::json json = ParseJsonText(line, problem);
    if (json.is_discarded()) {
      error = where + "not a JSON object (it " + problem + ")";
      return false;
    }
    if (!json.is_object()) {
      error = where + "not a JSON object";
      return false;
    }
    ScriptEvent event;
    event.line = number;
    if (!ReadStamp(json, event, byFrame, error)) {
      error = where + error;
      return false;
    }
    std::string actionKey;
    for (const auto& [key, item] : json.items()) {
      if (key == "at" || key == "frame") continue;
      if (key == "pos") {
        event.place.emplace();
        if (!ReadPair(item, *event.place)) {
          error = where + "\"pos\" needs [x, y] in screen pixels";
          return false;
        }
        continue;
      }
      if (key == "target") {
        if (!item.is_string() || item.get<std::string>().empty()) {
          error = where + "\"target\" needs the path of an object";
          return false;
        }
        event.target = item.get<std::string>();
        continue;
      }
      if (key == "value") {
        if (!item.is_number() || std::abs(item.get<double>()) > 1) {
          error = where + "\"value\" needs a number from -1 to 1";
          return false;
        }
        event.value = item.get<float>();
        continue;
      }
      if (key == "args") {
        if (!item.is_array()) {
          error = where + "\"args\" needs a list";
          return false;
        }
        event.arguments = ToValue(item).AsList();
        continue;
      }
      if (!actionKey.empty()) {
        error = where + "one event a line, not \"" + actionKey + "\" and \"" + key + "\"";
        return false;
      }
      actionKey = key;
      std::string problem;
      if (!ReadAction(key, item, event, problem)) {
        error = where + problem;
        return false;
      }
    }
    if (actionKey.empty()) {
      error = where + "says nothing to do";
      return false;
    }
    if (json.contains("args") && event.action != ScriptAction::Invoke) {
      error = where + "\"args\" belongs with \"invoke\"";
      return false;
    }
    if (json.contains("value") != (event.action == ScriptAction::PadAxisMove)) {
      error = where + "\"value\" goes with \"pad_axis\", and \"pad_axis\" needs one";
      return false;
    }
    if (json.contains("pos") && event.action != ScriptAction::MouseMove) {
      error = where + "\"pos\" belongs with \"mouse_move\"";
      return false;
    }
    if (json.contains("target") && event.action != ScriptAction::Invoke) {
      error = where + "\"target\" belongs with \"invoke\" (a click names its object itself)";
      return false;
    }
    _events.push_back(std::move(event));
  }
  std::stable_sort(_events.begin(), _events.end(), [](const ScriptEvent& a, const ScriptEvent& b) {
    return a.frame != b.frame ? a.frame < b.frame : a.at < b.at;
  });
  return true;
}

void InputScript::BeginFrame() {
  // Releases first: they belong to lines that came before this frame's.
  for (const Vector2 point : std::exchange(_pendingReleases, {})) {
    Input::FeedMouseMove(point, {});
    Input::FeedMouseButton(0, false);
  }
  // The real clock counts unscaled frame time, so pausing does not hold the script.
  const TimeState& time = World::Current().GetTime();
  const auto due = [&](const ScriptEvent& event) {
    return event.frame > 0 ? event.frame <= time.frameCount : event.at <= time.realTime + 1e-9;
  };
  while (_next < _events.size() && due(_events[_next])) Fire(_events[_next++]);
}

void InputScript::Fire(const ScriptEvent& event) {
  switch (event.action) {
    case ScriptAction::Invoke:
      Invoke(event);
      break;
    case ScriptAction::KeyDown:
    case ScriptAction::KeyUp:
      Input::FeedKey(event.key, event.action == ScriptAction::KeyDown);
      break;
    case ScriptAction::MouseMove:
      Input::FeedMouseMove(event.place ? FromScriptPosition(*event.place) : Input::MousePosition() + event.vector,
                           event.vector);
      break;
    case ScriptAction::Scroll:
      Input::FeedScroll(event.vector);
      break;
    case ScriptAction::PadConnected:
      Input::FeedPadConnected(event.focused);
      break;
    case ScriptAction::MouseDown:
    case ScriptAction::MouseUp:
      Input::FeedMouseButton(event.button, event.action == ScriptAction::MouseDown);
      break;
    case ScriptAction::ClickObject:
    case ScriptAction::ClickPoint:
      Click(event);
      break;
    case ScriptAction::Focus:
      Input::FeedFocus(event.focused);
      break;
    case ScriptAction::PadDown:
    case ScriptAction::PadUp:
      if (!Input::PadConnected()) Input::FeedPadConnected(true);
      Input::FeedPadButton(event.padButton, event.action == ScriptAction::PadDown);
      break;
    case ScriptAction::PadAxisMove:
      if (!Input::PadConnected()) Input::FeedPadConnected(true);
      Input::FeedPadAxis(event.padAxis, event.value);
      break;
    case ScriptAction::Touch:
      if (!Input::FeedTouch(event.fingerId, event.phase, FromScriptPosition(event.vector)))
        Log::Error(_source, ":", event.line, ": touch ", event.fingerId, " is not down; it needs \"began\" first");
      break;
  }
}

// On the named object, or else the first active component of the class; a call that
// cannot be made says why and the run goes on.
void InputScript::Invoke(const ScriptEvent& event) {
  if (_invokeListener) _invokeListener(_invokeContext, event);
  const auto dot = event.invoke.rfind('.');
  const std::string className = event.invoke.substr(0, dot);
  const std::string method = event.invoke.substr(dot + 1);
  const std::string where = _source + ":" + std::to_string(event.line) + ": " + event.invoke;
  Component* target = nullptr;
  if (event.target.empty()) {
    target = FindFirstByClass(World::Current(), className);
    if (!target) {
      Log::Error(where, ": no active ", className, " to call ", method, " on");
      return;
    }
  } else {
    const SceneObject* object = FindObjectAt(World::Current(), event.target);
    if (!object) {
      Log::Error(where, ": no object '", event.target, "'");
      return;
    }
    target = object->GetComponentByClass(className);
    if (!target) {
      Log::Error(where, ": '", event.target, "' has no ", className);
      return;
    }
  }
  Value result;
  std::string error;
  if (!InvokeMethod(*target, method, event.arguments, result, error)) {
    Log::Error(where, ": ", error);
    return;
  }
  const std::string on = event.target.empty() ? "" : " on '" + event.target + "'";
  if (result.IsNull())
    Log::Info("Script: ", event.invoke, on);
  else
    Log::Info("Script: ", event.invoke, on, " -> ", result.ToString());
}

// The mouse presses here; with mobile controls Input makes that touch 0.
void InputScript::Click(const ScriptEvent& event) {
  // For a click on an object this value is only a placeholder, replaced below by the object's
  // centre, which is used without a flip.
  Vector2 point = FromScriptPosition(event.vector);
  if (event.action == ScriptAction::ClickObject) {
    const std::optional<Vector2> centre = ScreenTargets::Centre(World::Current(), event.target);
    if (!centre) {
      Log::Error(_source, ":", event.line, ": no active object \"", event.target, "\" with a UiRect to click");
      return;
    }
    point = *centre;
  }
  // The move must come before the press: Input begins touch 0 at the last mouse position, which
  // would otherwise be the old one.
  Input::FeedMouseMove(point, {});
  Input::FeedMouseButton(0, true);
  // Released in the next BeginFrame, so the game gets a frame in which the button reads as held. A
  // release right here would leave only the two edges.
  _pendingReleases.push_back(point);
  const Vector2 shown = ToScriptPosition(point);
  Log::Info("Script: click ", event.action == ScriptAction::ClickObject ? event.target : "", " at [", shown.x, ", ",
            shown.y, "]");
}

}  // namespace engine
