#include "engine/core/QuietStandardError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

QuietStandardError::QuietStandardError() {
  std::fflush(stderr);
  const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (sink < 0) return;
  _saved = dup(STDERR_FILENO);
  if (_saved >= 0 && dup2(sink, STDERR_FILENO) < 0) {
    close(_saved);
    _saved = -1;
  }
  close(sink);
}

QuietStandardError::~QuietStandardError() {
  if (_saved < 0) return;
  std::fflush(stderr);
  dup2(_saved, STDERR_FILENO);
  close(_saved);
}

}  // namespace engine
