#include "game/services/HttpClient.h"

#ifdef __EMSCRIPTEN__

#include <emscripten/em_asm.h>
#include <emscripten/eventloop.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <memory>

namespace {

// One request in flight: what the fetch was given must outlive it, and so must the answer's
// destination. Freed by the fetch's last callback.
struct Request {
  std::string method;
  std::string body;
  std::vector<std::string> headerText;  // name, value, name, value...
  std::vector<const char*> headerPointers;
  HttpClient::Answer done;
};

std::string TooLargeText() {
  return "the answer is larger than " + std::to_string(HttpClient::MAX_ANSWER_BYTES) + " bytes";
}

// Hands the answer over and frees the request and the fetch.
void Finish(emscripten_fetch_t* fetch, HttpResponse response) {
  std::unique_ptr<Request> request(static_cast<Request*>(fetch->userData));
  fetch->userData = nullptr;
  emscripten_fetch_close(fetch);
  if (request && request->done) request->done(std::move(response));
}

void Succeeded(emscripten_fetch_t* fetch) {
  if (!fetch->userData) return;  // stopped already (Progressed)
  HttpResponse response;
  if (fetch->numBytes > HttpClient::MAX_ANSWER_BYTES) {
    response.error = TooLargeText();
  } else {
    response.status = fetch->status;
    response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
  }
  Finish(fetch, std::move(response));
}

void Failed(emscripten_fetch_t* fetch) {
  if (!fetch->userData) return;  // stopped already (Progressed)
  HttpResponse response;
  if (fetch->status >= 100 && fetch->status < 600) {
    // A server's answer of another kind than 2xx is still its answer.
    response.status = fetch->status;
    if (fetch->data && fetch->numBytes <= HttpClient::MAX_ANSWER_BYTES)
      response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
  } else {
    // The browser says no more than this: a refused connection, a bad address, an origin
    // the page may not ask and a deadline passed all look alike to a page.
    response.error = "no answer within the deadline, or the browser refused the request";
  }
  Finish(fetch, std::move(response));
}

// An answer that says, or shows, that it is longer than the cap is stopped as it arrives.
// This emscripten's close forgets a request under way without stopping it (its answer
// would later land in freed memory), so the request itself is aborted first, while the
// fetch it writes to is still there.
void Progressed(emscripten_fetch_t* fetch) {
  if (!fetch->userData) return;
  if (fetch->totalBytes <= HttpClient::MAX_ANSWER_BYTES &&
      fetch->dataOffset + fetch->numBytes <= HttpClient::MAX_ANSWER_BYTES)
    return;
  std::unique_ptr<Request> request(static_cast<Request*>(fetch->userData));
  fetch->userData = nullptr;  // what the abort reports is not an answer
  EM_ASM(
      {
        const request = Fetch.xhrs[$0 - 1];  // the fetch's id counts from 1
        if (request) request.abort();
      },
      fetch->id);
  emscripten_fetch_close(fetch);
  if (request->done) request->done({0, {}, TooLargeText()});
}

void Send(const std::string& method, const std::string& url, std::string body, const std::string& contentType,
          const HttpClient::Headers& headers, std::chrono::milliseconds timeout, HttpClient::Answer done) {
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    if (done) done({0, {}, "not an http address"});
    return;
  }
  auto request = std::make_unique<Request>();
  request->method = method;
  request->body = std::move(body);
  request->done = std::move(done);
  for (const auto& [name, value] : headers) {
    request->headerText.push_back(name);
    request->headerText.push_back(value);
  }
  if (!contentType.empty()) {
    request->headerText.push_back("Content-Type");
    request->headerText.push_back(contentType);
  }
  for (const std::string& text : request->headerText) request->headerPointers.push_back(text.c_str());
  request->headerPointers.push_back(nullptr);

  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  std::strncpy(attributes.requestMethod, request->method.c_str(), sizeof attributes.requestMethod - 1);
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attributes.timeoutMSecs = static_cast<unsigned long>(timeout.count());
  attributes.requestHeaders = request->headerPointers.data();
  if (method == "POST") {
    attributes.requestData = request->body.data();
    attributes.requestDataSize = request->body.size();
  }
  attributes.onsuccess = Succeeded;
  attributes.onerror = Failed;
  attributes.onprogress = Progressed;
  attributes.userData = request.get();
  Request* sent = request.release();  // the callbacks own it now
  if (!emscripten_fetch(&attributes, url.c_str())) {
    std::unique_ptr<Request> unsent(sent);
    if (unsent->done) unsent->done({0, {}, "the browser would not start the request"});
  }
}

void RunWaited(void* data) {
  std::unique_ptr<std::function<void()>> then(static_cast<std::function<void()>*>(data));
  (*then)();
}

}  // namespace

void HttpClient::AfterWait(std::chrono::milliseconds wait, std::function<void()> then) {
  emscripten_set_timeout(RunWaited, static_cast<double>(wait.count()), new std::function<void()>(std::move(then)));
}

void HttpClient::GetLater(const std::string& url, const Headers& headers, std::chrono::milliseconds timeout,
                          Answer done) {
  Send("GET", url, {}, {}, headers, timeout, std::move(done));
}

void HttpClient::PostLater(const std::string& url, const std::string& body, const std::string& contentType,
                           const Headers& headers, std::chrono::milliseconds timeout, Answer done) {
  Send("POST", url, body, contentType, headers, timeout, std::move(done));
}

// A page never waits at its end: nothing of it blocks, and a page that goes takes its
// requests with it.
bool HttpClient::FinishRequests(std::chrono::milliseconds) { return true; }
void HttpClient::AllowRequests() {}
int HttpClient::RequestsInFlight() { return 0; }

#else

#include <httplib.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct SplitUrl {
  std::string origin;  // scheme://host[:port]
  std::string path;
};

bool Split(const std::string& url, SplitUrl& out) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string::npos || scheme == 0) return false;
  // Starts past the three characters of "://", so its slashes are not taken for the path. A port
  // stays with the origin.
  const std::size_t path = url.find('/', scheme + 3);
  out.origin = url.substr(0, path);
  out.path = path == std::string::npos ? "/" : url.substr(path);
  // An origin that ends right after "://" has no host and is refused.
  return out.origin.size() > scheme + 3;
}

// One request in flight, as its watchdog and the exit see it.
struct Flight {
  std::mutex mutex;
  std::condition_variable wake;
  bool finished = false;
  bool cutOff = false;  // by the exit
};

// Every request in flight, so that the exit can wait for them and cut them off.
class Flights {
 public:
  static Flights& Instance() {
    static Flights flights;
    return flights;
  }
  bool Join(Flight& flight) {
    std::lock_guard lock(_mutex);
    if (_closed) return false;
    _flights.insert(&flight);
    return true;
  }
  void Leave(Flight& flight) {
    {
      std::lock_guard lock(_mutex);
      _flights.erase(&flight);
    }
    _idle.notify_all();
  }
  bool Finish(std::chrono::milliseconds patience) {
    std::unique_lock lock(_mutex);
    _closed = true;
    const bool idle = _idle.wait_for(lock, patience, [this] { return _flights.empty(); });
    for (Flight* flight : _flights) {
      std::lock_guard flightLock(flight->mutex);
      flight->cutOff = true;
      flight->wake.notify_all();
    }
    return idle;
  }
  void Open() {
    std::lock_guard lock(_mutex);
    _closed = false;
  }
  int Count() {
    std::lock_guard lock(_mutex);
    return static_cast<int>(_flights.size());
  }

 private:
  std::mutex _mutex;
  std::condition_variable _idle;
  std::set<Flight*> _flights;
  bool _closed = false;
};

template <class Duration>
std::pair<time_t, time_t> SecondsAndMicros(Duration duration) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
  const auto micro = std::chrono::duration_cast<std::chrono::microseconds>(duration - seconds);
  return {static_cast<time_t>(seconds.count()), static_cast<time_t>(micro.count())};
}

void SetTimeouts(httplib::Client& client, std::chrono::milliseconds timeout) {
  const auto connect = std::min<std::chrono::milliseconds>(
      timeout, std::chrono::milliseconds(static_cast<long long>(HttpClient::LONGEST_CONNECT_SECONDS * 1000)));
  const auto [connectSeconds, connectMicros] = SecondsAndMicros(connect);
  const auto [seconds, micros] = SecondsAndMicros(timeout);
  client.set_connection_timeout(connectSeconds, connectMicros);
  client.set_read_timeout(seconds, micros);
  client.set_write_timeout(seconds, micros);
}

// Sends `request` with the whole `timeout` as its deadline: a watchdog stops the client when the
// deadline passes or the exit cuts the request off, and the answer is read into `response`
// piece by piece, refused once it passes the cap.
HttpResponse Send(const std::string& url, httplib::Request request, std::chrono::milliseconds timeout) {
  HttpResponse response;
  SplitUrl parts;
  if (!Split(url, parts)) {
    response.error = "not an http address";
    return response;
  }
  httplib::Client client(parts.origin);
  if (!client.is_valid()) {
    response.error = "not an http address";
    return response;
  }
  SetTimeouts(client, timeout);
  request.path = parts.path;

  bool tooLarge = false;
  std::string body;
  request.content_receiver = [&](const char* data, std::size_t length, std::uint64_t, std::uint64_t total) {
    if (total > HttpClient::MAX_ANSWER_BYTES || body.size() + length > HttpClient::MAX_ANSWER_BYTES) {
      tooLarge = true;
      return false;
    }
    body.append(data, length);
    return true;
  };

  Flight flight;
  if (!Flights::Instance().Join(flight)) {
    response.error = "the game is closing";
    return response;
  }
  const Clock::time_point deadline = Clock::now() + timeout;
  bool timedOut = false;
  std::thread watchdog([&] {
    std::unique_lock lock(flight.mutex);
    if (flight.wake.wait_until(lock, deadline, [&] { return flight.finished || flight.cutOff; }) && flight.finished)
      return;
    timedOut = !flight.cutOff;
    lock.unlock();
    client.stop();
  });
  httplib::Result result = client.send(request);
  {
    std::lock_guard lock(flight.mutex);
    flight.finished = true;
  }
  flight.wake.notify_all();
  watchdog.join();
  const bool cutOff = flight.cutOff;
  Flights::Instance().Leave(flight);

  if (tooLarge) {
    response.error = "the answer is larger than " + std::to_string(HttpClient::MAX_ANSWER_BYTES) + " bytes";
  } else if (!result && cutOff) {
    response.error = "cut off as the game closes";
  } else if (!result && timedOut) {
    response.error = "no whole answer within " + std::to_string(timeout.count()) + " ms";
  } else if (!result) {
    response.error = httplib::to_string(result.error());
  } else {
    response.status = result->status;
    response.body = std::move(body);
  }
  return response;
}

httplib::Request RequestOf(const char* method, const HttpClient::Headers& headers) {
  httplib::Request request;
  request.method = method;
  for (const auto& [name, value] : headers) request.headers.emplace(name, value);
  return request;
}

}  // namespace

HttpResponse HttpClient::Get(const std::string& url, const Headers& headers, std::chrono::milliseconds timeout) {
  return Send(url, RequestOf("GET", headers), timeout);
}

HttpResponse HttpClient::Post(const std::string& url, const std::string& body, const std::string& contentType,
                              const Headers& headers, std::chrono::milliseconds timeout) {
  httplib::Request request = RequestOf("POST", headers);
  request.body = body;
  request.headers.emplace("Content-Type", contentType);
  return Send(url, std::move(request), timeout);
}

bool HttpClient::FinishRequests(std::chrono::milliseconds patience) { return Flights::Instance().Finish(patience); }

void HttpClient::AllowRequests() { Flights::Instance().Open(); }

int HttpClient::RequestsInFlight() { return Flights::Instance().Count(); }
#endif
