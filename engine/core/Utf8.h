// Text from outside (the store's files, the services' queues) checked once where it is read:
// valid UTF-8 passes as it is, anything else is repaired so that no JSON writer or text layout
// further on meets bytes it cannot take.
#pragma once

#include <string>
#include <string_view>

namespace engine::utf8 {

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsValid(std::string_view text);
// The text with each ill-formed sequence replaced by U+FFFD.
std::string Repaired(std::string_view text);

}  // namespace engine::utf8
