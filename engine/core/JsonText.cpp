#include "engine/core/JsonText.h"

#include <nlohmann/json.hpp>

namespace engine {

nlohmann::json ParseJsonText(std::string_view text, std::string& error) {
  bool tooDeep = false;
  const auto limit = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (depth > MAX_JSON_DEPTH) tooDeep = true;
    return !tooDeep;
  };
  nlohmann::json document = nlohmann::json::parse(text.begin(), text.end(), limit, false);
  if (tooDeep) {
    error = "nests deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels";
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  if (document.is_discarded()) error = "is not valid JSON";
  return document;
}

std::string JsonTextOf(const nlohmann::json& document, int indent) {
  return document.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string JsonTextOf(const nlohmann::ordered_json& document, int indent) {
  return document.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine
