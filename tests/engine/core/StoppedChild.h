// Runs a piece of work in a child process that stops hard at a named point (RILO_STOP_AT), as
// a kill -9 between two steps would, and tells how the child ended. Open the store inside the
// work: a child must not share SQLite's view of files its parent has open.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

enum class ChildEnd { StoppedAtPoint, Finished, Failed };

inline ChildEnd RunChild(const char* stopAt, const std::function<void()>& work) {
  const pid_t child = fork();
  if (child == 0) {
    alarm(60);  // never outlive a broken parent
    if (stopAt) setenv("RILO_STOP_AT", stopAt, 1);
    work();
    _exit(0);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return ChildEnd::Failed;
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return ChildEnd::StoppedAtPoint;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ChildEnd::Finished : ChildEnd::Failed;
}
