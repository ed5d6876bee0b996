// Parsing JSON that comes from outside the game (scripts, language tables) with
// a nesting limit, so that nothing recursive ever meets a document 100,000 deep;
// and writing JSON that never throws, whatever bytes its strings hold.
#pragma once

#include <nlohmann/json_fwd.hpp>  // the callers include the whole of json.hpp
#include <string>
#include <string_view>

namespace engine {

// Deeper documents are refused: real files nest a few levels, scenes about twenty.
constexpr int MAX_JSON_DEPTH = 100;

// The document, or a discarded value (is_discarded()) with `error` saying why.
nlohmann::json ParseJsonText(std::string_view text, std::string& error);

// The document as text (compact, or indented by `indent` spaces); bytes of a string that are not
// UTF-8 are written as U+FFFD rather than thrown as an exception past the frame.
std::string JsonTextOf(const nlohmann::json& document, int indent = -1);
std::string JsonTextOf(const nlohmann::ordered_json& document, int indent = -1);

}  // namespace engine
