// Parsing JSON that comes from outside the game (scripts, language tables) with
// a nesting limit, so that nothing recursive ever meets a document 100,000 deep.
#pragma once

#include <nlohmann/json_fwd.hpp>  // the callers include the whole of json.hpp
#include <string>
#include <string_view>

namespace engine {

// Deeper documents are refused: real files nest a few levels, scenes about twenty.
constexpr int MAX_JSON_DEPTH = 100;

// The document, or a discarded value (is_discarded()) with `error` saying why.
nlohmann::json ParseJsonText(std::string_view text, std::string& error);

}  // namespace engine
