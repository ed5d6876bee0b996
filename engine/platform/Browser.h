// Opening web addresses in the user's browser.
#pragma once

#include <string_view>

namespace engine {

// Only http and https addresses are opened; anything else is refused with an
// error. Returns whether the browser was asked.
bool OpenInBrowser(std::string_view url);
bool IsWebAddress(std::string_view url);

}  // namespace engine
