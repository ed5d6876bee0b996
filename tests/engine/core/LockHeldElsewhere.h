// A child process holding a store's write lock, as another program would (a second game, a
// backup tool), until it is released, a condition holds, or a time runs out.
#pragma once

#include <poll.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>

class LockHeldElsewhere {
 public:
  // `releaseWhen` is asked every 20 ms in the child. Fork before this process opens the file:
  // a child must not share SQLite's view of files its parent has open.
  LockHeldElsewhere(
      const std::filesystem::path& file, std::chrono::milliseconds holdAtMost,
      const std::function<bool()>& releaseWhen = [] { return false; }) {
    int ready[2], release[2];
    if (pipe(ready) != 0 || pipe(release) != 0) return;
    _child = fork();
    if (_child == 0) {
      close(ready[0]);
      close(release[1]);
      alarm(120);  // never outlive a broken parent
      sqlite3* db = nullptr;
      if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
          sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
        _exit(2);
      if (write(ready[1], "L", 1) != 1) _exit(3);
      const auto until = std::chrono::steady_clock::now() + holdAtMost;
      pollfd parent{release[0], POLLIN, 0};
      while (std::chrono::steady_clock::now() < until && poll(&parent, 1, 20) == 0 && !releaseWhen()) {
      }
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(db);
      _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    _release = release[1];
    char byte = 0;
    _locked = _child > 0 && read(ready[0], &byte, 1) == 1;
    close(ready[0]);
  }
  ~LockHeldElsewhere() { Release(); }
  LockHeldElsewhere(const LockHeldElsewhere&) = delete;
  LockHeldElsewhere& operator=(const LockHeldElsewhere&) = delete;

  bool Locked() const { return _locked; }
  void Release() {
    if (_release < 0) return;
    close(_release);
    _release = -1;
    int status = 0;
    if (_child > 0) waitpid(_child, &status, 0);
  }

 private:
  pid_t _child = -1;
  int _release = -1;
  bool _locked = false;
};
