// A loopback HTTP server for the services' tests, on a free port, with an answer
// the test can change: a status, a body, a delay before answering.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"

class LoopbackServer {
 public:
  struct Request {
    std::string path;
    std::string body;
    std::string apiKey;
  };

  LoopbackServer() {
    _port = _server.bind_to_any_port("127.0.0.1");
    auto answer = [this](const httplib::Request& request, httplib::Response& response) {
      int status;
      std::string body;
      std::chrono::milliseconds delay;
      {
        std::lock_guard lock(_mutex);
        _requests.push_back({request.path, request.body, request.get_header_value("X-Api-Key")});
        status = _status;
        body = _body;
        delay = _delay;
      }
      std::this_thread::sleep_for(delay);
      if (_handler && status == 200) _handler(request.body);
      response.status = status;
      response.set_content(body, "application/json");
    };
    _server.Get(".*", answer);
    _server.Post(".*", answer);
    _thread = std::thread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    _server.stop();
    _thread.join();
  }

  std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
  void Answer(int status, std::string body = "", std::chrono::milliseconds delay = {}) {
    std::lock_guard lock(_mutex);
    _status = status;
    _body = std::move(body);
    _delay = delay;
  }
  // Runs on the server's thread for each request it answers with 200, before answering.
  void OnAccepted(std::function<void(const std::string& body)> handler) { _handler = std::move(handler); }
  std::vector<Request> Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
  }

 private:
  httplib::Server _server;
  int _port = 0;
  std::thread _thread;
  mutable std::mutex _mutex;
  std::vector<Request> _requests;
  int _status = 200;
  std::string _body;
  std::chrono::milliseconds _delay{0};
  std::function<void(const std::string&)> _handler;
};

// Runs frames until `done` holds or two real seconds pass; false on the timeout.
template <class Done>
bool FramesUntil(engine::World& world, Done done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    world.Frame(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}
