#include "engine/platform/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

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
  // Started directly, never through a shell, so the address cannot become a command.
  const std::string address(url);
  char program[] = "xdg-open";
  char* arguments[] = {program, const_cast<char*>(address.c_str()), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, program, nullptr, nullptr, arguments, environ) != 0) {
    Log::Error("Cannot open '", url, "': no browser opener (xdg-open) was found");
    return false;
  }
  // Reaped aside so the opener leaves no zombie behind.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  Log::Info("Opening ", url);
  return true;
}

}  // namespace engine
