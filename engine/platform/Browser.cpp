#include "engine/platform/Browser.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

bool IsWebAddress(std::string_view url) {
  const bool http = url.starts_with("http://") || url.starts_with("https://");
  if (!http) return false;
  // Control characters and blanks have no place in an address handed to another program.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  const auto hostStart = url.find("://") + 3;
  return hostStart < url.size() && url[hostStart] != '/';
}

bool OpenInBrowser(std::string_view url) {
  if (!IsWebAddress(url)) {
    Log::Error("Refused to open '", url, "': only http and https addresses are opened");
    return false;
  }
  // SDL hands the address to the system's opener as one argument, never through a shell.
  const std::string address(url);
  if (SDL_OpenURL(address.c_str()) != 0) {
    Log::Error("Cannot open '", url, "': ", SDL_GetError());
    return false;
  }
  Log::Info("Opening ", url);
  return true;
}

}  // namespace engine
