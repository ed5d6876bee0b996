// A loopback HTTP server that answers as a hostile or broken one would: dripping one byte at a
// time without end, flooding without end, or declaring an answer of a gigabyte. On a free port.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

class HostileServer {
 public:
  enum class Kind { Drip, Flood, DeclaredGigabyte };
  static constexpr std::chrono::milliseconds DRIP_INTERVAL{100};

  explicit HostileServer(Kind kind) : _kind(kind) {
    _port = _server.bind_to_any_port("127.0.0.1");
    auto answer = [this](const httplib::Request&, httplib::Response& response) {
      ++_requests;
      if (_kind == Kind::DeclaredGigabyte) {
        response.set_content_provider(
            std::uint64_t{1} << 30, "application/json",
            [this](std::size_t, std::size_t, httplib::DataSink& sink) { return Flood(sink); });
      } else {
        response.set_chunked_content_provider("application/json", [this](std::size_t, httplib::DataSink& sink) {
          return _kind == Kind::Drip ? Drip(sink) : Flood(sink);
        });
      }
    };
    _server.Get(".*", answer);
    _server.Post(".*", answer);
    _thread = std::thread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~HostileServer() {
    _stopping = true;
    _server.stop();
    _thread.join();
  }
  HostileServer(const HostileServer&) = delete;
  HostileServer& operator=(const HostileServer&) = delete;

  std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
  int Requests() const { return _requests; }

 private:
  bool Drip(httplib::DataSink& sink) {
    std::this_thread::sleep_for(DRIP_INTERVAL);
    return !_stopping && sink.write("{", 1);
  }
  bool Flood(httplib::DataSink& sink) {
    static const std::string piece(64 * 1024, ' ');
    return !_stopping && sink.write(piece.data(), piece.size());
  }

  Kind _kind;
  httplib::Server _server;
  int _port = 0;
  std::thread _thread;
  std::atomic<bool> _stopping{false};
  std::atomic<int> _requests{0};
};
