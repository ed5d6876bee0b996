#include "engine/core/StopPoint.h"

#include <csignal>
#include <cstdlib>

namespace engine {

void StopPoint(std::string_view name) {
  const char* wanted = std::getenv("RILO_STOP_AT");
  if (wanted && name == wanted) std::raise(SIGKILL);
}

}  // namespace engine
