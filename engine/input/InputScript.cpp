#include "engine/input/InputScript.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

Value ToValue(const nlohmann::json& json) {
  if (json.is_boolean()) return Value(json.get<bool>());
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

}  // namespace

Component* FindFirstByClass(World& world, std::string_view className) {
  for (SceneObject* object : world.AllObjects()) {
    if (object->IsDestroying() || !object->ActiveInHierarchy()) continue;
    if (Component* found = object->GetComponentByClass(className)) return found;
  }
  return nullptr;
}

bool InputScript::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read the input script " + file.string();
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string(), error);
}

bool InputScript::Parse(std::string_view text, std::string_view source, std::string& error) {
  _events.clear();
  _next = 0;
  _source = source;
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    const std::string where = std::string(source) + ":" + std::to_string(number) + ": ";
    const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
      error = where + "not a JSON object";
      return false;
    }
    if (!json.contains("at") || !json["at"].is_number() || json["at"].get<double>() < 0) {
      error = where + "\"at\" needs a number of seconds >= 0";
      return false;
    }
    ScriptEvent event;
    event.at = json["at"].get<double>();
    event.line = number;
    for (const auto& [key, item] : json.items()) {
      if (key == "at") continue;
      if (key == "invoke") {
        const bool named = item.is_string() && item.get<std::string>().find('.') != std::string::npos;
        if (!named) {
          error = where + "\"invoke\" needs \"Class.Method\"";
          return false;
        }
        event.invoke = item.get<std::string>();
      } else if (key == "args") {
        if (!item.is_array()) {
          error = where + "\"args\" needs a list";
          return false;
        }
        event.arguments = ToValue(item).AsList();
      } else {
        error = where + "unknown event \"" + key + "\"";
        return false;
      }
    }
    if (event.invoke.empty()) {
      error = where + "says nothing to do";
      return false;
    }
    _events.push_back(std::move(event));
  }
  std::stable_sort(_events.begin(), _events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
  return true;
}

void InputScript::BeginFrame() {
  // The real clock counts unscaled frame time, so pausing does not hold the script.
  const double elapsed = World::Current().GetTime().realTime;
  while (_next < _events.size() && _events[_next].at <= elapsed + 1e-9) Fire(_events[_next++]);
}

void InputScript::Fire(const ScriptEvent& event) {
  const auto dot = event.invoke.find('.');
  const std::string className = event.invoke.substr(0, dot);
  const std::string method = event.invoke.substr(dot + 1);
  Component* target = FindFirstByClass(World::Current(), className);
  if (!target) {
    Log::Error(_source, ":", event.line, ": no active ", className, " to call ", method, " on");
    return;
  }
  std::string error;
  if (!InvokeMethod(*target, method, event.arguments, error)) {
    Log::Error(_source, ":", event.line, ": ", event.invoke, " ", error);
    return;
  }
  Log::Info("Script: ", event.invoke);
}

}  // namespace engine
