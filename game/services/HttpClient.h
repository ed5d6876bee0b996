// The one layer that speaks HTTP. Calls block, so callers run them off the main
// thread and hand the answer back through the main-thread queue.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct HttpResponse {
  int status = 0;  // 0: no answer (refused, timed out, bad address)
  std::string body;
  std::string error;  // why there was no answer
  bool Succeeded() const { return status >= 200 && status < 300; }
};

class HttpClient {
 public:
  using Headers = std::vector<std::pair<std::string, std::string>>;
  // The range a configured timeout is held to [s]: below it nothing answers, past it a worker
  // thread would outlive any run.
  static constexpr double SHORTEST_TIMEOUT_SECONDS = 0.1;
  static constexpr double LONGEST_TIMEOUT_SECONDS = 120;
  // The most an answer to a GET may hold [bytes]: the remote configuration is a few hundred; a
  // longer answer is dropped as it arrives instead of filling memory.
  static constexpr std::uint64_t MAX_ANSWER_BYTES = 1 << 20;

  // `url` is "http://host[:port][/path]"; https needs the same form.
  static HttpResponse Get(const std::string& url, const Headers& headers, std::chrono::milliseconds timeout);
  // False in the browser's build, which has neither sockets nor threads to wait on: the
  // services then stay off, as without an address.
  static constexpr bool Available() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
  }
  static HttpResponse Post(const std::string& url, const std::string& body, const std::string& contentType,
                           const Headers& headers, std::chrono::milliseconds timeout);
};
