// Results of background work wait here until the main thread runs them at the
// start of the next frame, before any game code.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  // Safe from any thread.
  void Post(std::function<void()> work) {
    std::lock_guard lock(_mutex);
    _pending.push_back(std::move(work));
  }

  // Main thread: runs everything posted so far, in order. Work posted while it
  // runs waits for the next call.
  void RunPending() {
    std::vector<std::function<void()>> ready;
    {
      std::lock_guard lock(_mutex);
      ready.swap(_pending);
    }
    for (auto& work : ready) work();
  }

  bool IsEmpty() const {
    std::lock_guard lock(_mutex);
    return _pending.empty();
  }

 private:
  mutable std::mutex _mutex;
  std::vector<std::function<void()>> _pending;
};

}  // namespace engine
