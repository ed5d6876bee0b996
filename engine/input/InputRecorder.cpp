#include "engine/input/InputRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

nlohmann::json ToJson(const Value& value) {
  if (value.IsBool()) return value.AsBool();
  if (value.IsInteger()) return value.AsInteger();
  if (value.IsNumber()) return value.AsNumber();
  if (value.IsString()) return value.AsString();
  if (value.IsList()) {
    nlohmann::json list = nlohmann::json::array();
    for (const Value& item : value.AsList()) list.push_back(ToJson(item));
    return list;
  }
  if (value.IsObject()) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, item] : value.AsObject()) object[key] = ToJson(item);
    return object;
  }
  return nullptr;
}

// From the engine's bottom-left origin to a script's top-left one.
nlohmann::ordered_json ScriptPosition(Vector2 point) {
  return {point.x, static_cast<float>(Screen::Height()) - point.y};
}

std::string_view PhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
      return "began";
    case TouchPhase::Moved:
      return "moved";
    case TouchPhase::Stationary:
      return "stationary";
    case TouchPhase::Ended:
      return "ended";
    case TouchPhase::Canceled:
      return "cancelled";
  }
  return "cancelled";
}

// One fed event as its script line, without the stamp; null for one a script cannot say.
nlohmann::ordered_json LineOf(const FedInput& input) {
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  switch (input.kind) {
    case FedInput::Kind::Key:
      if (KeyName(input.key).empty()) return nullptr;
      line[input.down ? "key_down" : "key_up"] = KeyName(input.key);
      break;
    case FedInput::Kind::MouseMove:
      line["mouse_move"] = {input.delta.x, input.delta.y};
      line["pos"] = ScriptPosition(input.position);
      break;
    case FedInput::Kind::MouseButton:
      if (input.button < 0 || input.button >= MOUSE_BUTTON_COUNT) return nullptr;
      line[input.down ? "mouse_down" : "mouse_up"] = input.button;
      break;
    case FedInput::Kind::Scroll:
      line["scroll"] = {input.delta.x, input.delta.y};
      break;
    case FedInput::Kind::Focus:
      line["focus"] = input.down;
      break;
    case FedInput::Kind::PadButton:
      if (PadButtonName(input.padButton).empty()) return nullptr;
      line[input.down ? "pad_down" : "pad_up"] = PadButtonName(input.padButton);
      break;
    case FedInput::Kind::PadAxis:
      if (PadAxisName(input.padAxis).empty() || !(std::abs(input.value) <= 1)) return nullptr;
      line["pad_axis"] = PadAxisName(input.padAxis);
      line["value"] = input.value;
      break;
    case FedInput::Kind::PadConnected:
      line["pad_connected"] = input.down;
      break;
    case FedInput::Kind::Touch:
      if (input.fingerId < 0 || input.fingerId > 1000) return nullptr;
      line["touch"] = {
          {"id", input.fingerId}, {"phase", PhaseName(input.phase)}, {"pos", ScriptPosition(input.position)}};
      break;
  }
  return line;
}

}  // namespace

InputRecorder::~InputRecorder() { Stop(); }

bool InputRecorder::Start(const std::filesystem::path& file, InputScript& script, std::string& error) {
  Stop();
  _file.open(file, std::ios::binary | std::ios::trunc);
  if (!_file) {
    error = "cannot write the input recording " + file.string();
    return false;
  }
  _path = file;
  _script = &script;
  _events = 0;
  _toldFailure = false;
  Input::SetListener(this);
  script.SetInvokeListener(
      [](void* recorder, const ScriptEvent& event) { static_cast<InputRecorder*>(recorder)->Invoked(event); }, this);
  return true;
}

void InputRecorder::Stop() {
  if (!_file.is_open()) return;
  Input::SetListener(nullptr);
  if (_script) _script->SetInvokeListener(nullptr, nullptr);
  _script = nullptr;
  _file.close();
  Log::Info("Input recorded: ", _events, " events in ", _path.string());
}

void InputRecorder::Fed(const FedInput& input) {
  const nlohmann::ordered_json line = LineOf(input);
  if (!line.is_null()) Write(line);
}

void InputRecorder::Invoked(const ScriptEvent& event) {
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["invoke"] = event.invoke;
  if (!event.target.empty()) line["target"] = event.target;
  nlohmann::json arguments = nlohmann::json::array();
  for (const Value& argument : event.arguments) arguments.push_back(ToJson(argument));
  line["args"] = arguments;
  Write(line);
}

// Each line is flushed as it goes, so that a run that crashes leaves the input that led there.
void InputRecorder::Write(const nlohmann::ordered_json& event) {
  // Feeds before the first frame (the start's own) land on the first.
  const World* world = World::CurrentOrNull();
  nlohmann::ordered_json line = {{"frame", std::max<std::uint64_t>(world ? world->GetTime().frameCount : 0, 1)}};
  line.update(event);
  _file << JsonTextOf(line) << '\n' << std::flush;
  ++_events;
  if (_file || _toldFailure) return;
  _toldFailure = true;
  Log::Error("The input recording ", _path.string(), " could not be written further (is the disk full?)");
}

}  // namespace engine
