// The one layer that speaks HTTP. On the desktop calls block, so callers run them off
// the main thread and hand the answer back through the main-thread queue; a browser
// has no threads to block, and sends through its own fetch, answering on the main thread.
// Every request has a whole deadline (connecting, sending, a server that drips its answer)
// and a size cap on its answer, and the game's exit can cut off whatever is still in flight.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct HttpResponse {
  int status = 0;  // 0: no answer (refused, timed out, too large, cut off, bad address)
  std::string body;
  std::string error;  // why there was no answer
  bool Succeeded() const { return status >= 200 && status < 300; }
};

class HttpClient {
 public:
  using Headers = std::vector<std::pair<std::string, std::string>>;
  // The range a configured deadline is held to [s]: below it nothing answers, past it a worker
  // thread would outlive any run.
  static constexpr double SHORTEST_TIMEOUT_SECONDS = 0.1;
  static constexpr double LONGEST_TIMEOUT_SECONDS = 120;
  // The deadline of a request when its service's settings name none [s].
  static constexpr double DEFAULT_TIMEOUT_SECONDS = 10;
  // The most an answer may hold [bytes], the cap of a remote configuration file too; a longer
  // answer is dropped as it arrives instead of filling memory.
  static constexpr std::uint64_t MAX_ANSWER_BYTES = 1 << 20;
  // Connecting may take this much of a deadline at most [s]: a connect cannot be cut off
  // from outside, so this also bounds how long a cut-off request can still take to end.
  static constexpr double LONGEST_CONNECT_SECONDS = 2;

  // `url` is "http://host[:port][/path]"; https needs the same form. `timeout` is the deadline
  // of the whole request, from the call to the last byte of the answer.
  static HttpResponse Get(const std::string& url, const Headers& headers, std::chrono::milliseconds timeout);
  static HttpResponse Post(const std::string& url, const std::string& body, const std::string& contentType,
                           const Headers& headers, std::chrono::milliseconds timeout);

  // For the exit: waits until no request is in flight or `patience` has passed, then cuts off
  // those still going and refuses new ones (they fail at once) until AllowRequests. True when
  // nothing had to be cut off.
  static bool FinishRequests(std::chrono::milliseconds patience);
  static void AllowRequests();
  static int RequestsInFlight();
#ifdef __EMSCRIPTEN__
  // The browser's fetch: returns at once, and `done` receives the answer on the main thread,
  // within `timeout` (status 0 past it), an answer longer than MAX_ANSWER_BYTES refused.
  using Answer = std::function<void(HttpResponse)>;
  static void GetLater(const std::string& url, const Headers& headers, std::chrono::milliseconds timeout, Answer done);
  static void PostLater(const std::string& url, const std::string& body, const std::string& contentType,
                        const Headers& headers, std::chrono::milliseconds timeout, Answer done);
  // The browser's timer, for requests made again and again (a poll): `then` runs on the
  // main thread once `wait` has passed.
  static void AfterWait(std::chrono::milliseconds wait, std::function<void()> then);
#endif
};
