#include "engine/core/JsonText.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// The deepest nesting of brackets outside strings. nlohmann's parser with a callback (the usual
// way to limit depth) walks the whole parent at the end of every object, which makes a table of
// many phrase objects quadratic; a scan first keeps parsing linear.
int NestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (inString) {
      if (c == '\\')
        ++at;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

nlohmann::json ParseJsonText(std::string_view text, std::string& error) {
  if (NestingDepth(text) > MAX_JSON_DEPTH) {
    error = "nests deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels";
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  nlohmann::json document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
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
