// Reading what a scenario run printed: the dumps of --dump-store and --dump-objects
// (a JSON object a line, among the log's other lines) and the objects and component
// fields inside an objects dump.
#pragma once

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/scenario/ScenarioRunner.h"

namespace scenario {

// The last printed line that is a JSON object holding `key` (any JSON object when
// `key` is null); null when there is none.
inline nlohmann::json LastLineWith(const std::string& out, const char* key) {
  std::istringstream lines(out);
  std::string line;
  nlohmann::json found;
  while (std::getline(lines, line)) {
    const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    if (!parsed.is_discarded() && parsed.is_object() && (!key || parsed.contains(key))) found = parsed;
  }
  return found;
}

// The last objects dump (`objects`) or the last store dump (not `objects`).
inline nlohmann::json LastDump(const GameRun& run, bool objects) {
  std::istringstream lines(run.out);
  std::string line;
  nlohmann::json found;
  while (std::getline(lines, line)) {
    const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    if (!parsed.is_discarded() && parsed.is_object() && parsed.contains("objects") == objects) found = parsed;
  }
  return found;
}

// The object of an objects dump at `path`; null when it is not there.
inline nlohmann::json FindObject(const nlohmann::json& dump, const std::string& path) {
  for (const auto& object : dump["objects"])
    if (object["path"] == path) return object;
  return nlohmann::json();
}

// The fields of the object's first component of `className`; null when it has none.
inline nlohmann::json FieldsOf(const nlohmann::json& object, const std::string& className) {
  for (const auto& component : object["components"])
    if (component["class"] == className) return component["fields"];
  return nlohmann::json();
}

}  // namespace scenario
