#include "game/services/HttpBatchAnalytics.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/CheckedNumber.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "game/services/HttpClient.h"

namespace {

constexpr const char* EVENT_PREFIX = "event_";
constexpr const char* NEXT_SEQUENCE = "next_sequence";
constexpr const char* INSTALL_ID = "install_id";

// Zero-padded, so that the store's key order is the order of the events.
std::string EventKey(int sequence) {
  char text[32];
  // 42 becomes "event_0000000042". Unpadded, "event_10" would sort before "event_9".
  std::snprintf(text, sizeof text, "%s%010d", EVENT_PREFIX, sequence);
  return text;
}

std::string NewInstallId() {
  std::random_device random;
  char text[40];
  std::snprintf(text, sizeof text, "%08x%08x%08x%08x", random(), random(), random(), random());
  return text;
}

}  // namespace

HttpBatchAnalytics::HttpBatchAnalytics(const std::filesystem::path& queueFile, Options options,
                                       engine::MainThreadQueue& dispatch)
    : _options(std::move(options)), _dispatch(dispatch) {
  _queue.Open(queueFile);
  CheckSequence();
  _installId = _queue.GetString(INSTALL_ID);
  if (_installId.empty()) {
    _installId = NewInstallId();
    _queue.SetString(INSTALL_ID, _installId);
    _queue.Save();
  }
}

HttpBatchAnalytics::~HttpBatchAnalytics() { StopWork(); }

void HttpBatchAnalytics::StopWork() {
  // Joined first, because the thread reads _options and _dispatch through this object. The wait
  // can last until the request times out.
  if (_sender.joinable()) _sender.join();
  _alive = std::make_shared<Token>();  // answers already posted find their token gone
  // The object stays usable: a later Update may send the same events again, under the same
  // identifiers.
  _inFlight = false;
}

void HttpBatchAnalytics::CheckSequence() {
  const std::vector<std::string> events = _queue.KeysStartingWith(EVENT_PREFIX);
  int next = _queue.GetInt(NEXT_SEQUENCE);
  // The next number must follow every queued event, or a new event would take an old one's key.
  if (!events.empty()) {
    int last = -1;
    const std::string& key = events.back();
    const auto [end, failure] = std::from_chars(key.data() + std::strlen(EVENT_PREFIX), key.data() + key.size(), last);
    if (failure == std::errc() && end == key.data() + key.size())
      next = std::max(next, engine::checked::SaturatingAdd(last, 1));
  }
  if (next >= 0 && next < std::numeric_limits<int>::max()) {
    if (next != _queue.GetInt(NEXT_SEQUENCE)) _queue.SetInt(NEXT_SEQUENCE, next);
    return;
  }
  // Numbers run out (or a stored one is negative): the queued events take 0, 1, 2... in their order.
  engine::Log::Warning("Analytics: the queue's event numbers are at the end of their range; ", events.size(),
                       " queued events are numbered again from 0");
  std::vector<std::string> queued;
  for (const std::string& key : events) {
    queued.push_back(_queue.GetString(key));
    _queue.DeleteKey(key);
  }
  int sequence = 0;
  for (std::string& event : queued) _queue.SetString(EventKey(sequence++), std::move(event));
  _queue.SetInt(NEXT_SEQUENCE, sequence);
  _queue.Save();
}

void HttpBatchAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  const int sequence = _queue.GetInt(NEXT_SEQUENCE);
  nlohmann::json event = {{"id", _installId + "-" + std::to_string(sequence)},
                          {"name", name},
                          {"time", std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count()}};
  for (const AnalyticsParameter& parameter : parameters)
    std::visit([&](const auto& value) { event["parameters"][parameter.name] = value; }, parameter.value);
  _queue.SetString(EventKey(sequence), engine::JsonTextOf(event));
  _queue.SetInt(NEXT_SEQUENCE, sequence + 1);
  if (sequence + 1 == std::numeric_limits<int>::max()) CheckSequence();
  // On disk before anything else happens: a crash loses nothing.
  _queue.Save();
}

std::size_t HttpBatchAnalytics::QueuedCount() const { return _queue.KeysStartingWith(EVENT_PREFIX).size(); }

void HttpBatchAnalytics::Update(Clock::time_point now) {
  if (_inFlight || now < _nextAttempt || _options.url.empty()) return;
  std::vector<std::string> keys;
  nlohmann::json events = nlohmann::json::array();
  for (const auto& entry : _queue.Entries()) {
    if (entry.key.rfind(EVENT_PREFIX, 0) != 0) continue;
    nlohmann::json event = nlohmann::json::parse(entry.stringValue, nullptr, false);
    if (event.is_discarded()) {
      engine::Log::Error("Analytics: queued event ", entry.key, " is damaged and is dropped");
      _queue.DeleteKey(entry.key);
      continue;
    }
    keys.push_back(entry.key);
    events.push_back(std::move(event));
    if (static_cast<int>(keys.size()) >= _options.batchSize) break;
  }
  if (keys.empty()) return;
  _inFlight = true;
  std::weak_ptr<Token> alive = _alive;
  std::string body = engine::JsonTextOf(nlohmann::json{{"events", std::move(events)}});
#ifdef __EMSCRIPTEN__
  // The browser's fetch answers on the main thread; the answer waits for the frame's queue.
  HttpClient::Headers headers;
  if (!_options.apiKey.empty()) headers.emplace_back("X-Api-Key", _options.apiKey);
  HttpClient::PostLater(_options.url, body, "application/json", headers, _options.timeout,
                        [this, alive, keys = std::move(keys)](HttpResponse response) {
                          if (alive.expired()) return;
                          _dispatch.Post([this, alive, keys, status = response.status, error = response.error] {
                            if (!alive.expired()) Answered(keys, status, error, Clock::now());
                          });
                        });
#else
  if (_sender.joinable()) _sender.join();  // the last batch's thread has already answered
  _sender = std::thread([this, alive, keys = std::move(keys), body = std::move(body)] {
    HttpClient::Headers headers;
    if (!_options.apiKey.empty()) headers.emplace_back("X-Api-Key", _options.apiKey);
    const HttpResponse response = HttpClient::Post(_options.url, body, "application/json", headers, _options.timeout);
    _dispatch.Post([this, alive, keys, status = response.status, error = response.error] {
      if (!alive.expired()) Answered(keys, status, error, Clock::now());
    });
  });
#endif
}

void HttpBatchAnalytics::Answered(const std::vector<std::string>& keys, int status, const std::string& error,
                                  Clock::time_point now) {
  _inFlight = false;
  if (status >= 200 && status < 300) {
    for (const std::string& key : keys) _queue.DeleteKey(key);
    _queue.Save();
    _failures = 0;
    // The zero time is already past, so a backlog continues with the next Update.
    _nextAttempt = {};
    return;
  }
  ++_failures;
  auto wait = _options.firstRetryWait;
  // With the defaults the waits are 1 s, 2 s, 4 s and so on to 512 s at the tenth failure; the
  // eleventh reaches 1024 s and is cut to 600 s. Stopping at the limit also keeps the doubling
  // from overflowing.
  for (int i = 1; i < _failures && wait < _options.longestRetryWait; ++i) wait *= 2;
  wait = std::min(wait, _options.longestRetryWait);
  _nextAttempt = now + wait;
  // The first failure of a run of them is worth a line; the rest would flood the log offline.
  if (_failures == 1) {
    engine::Log::Warning("Analytics: the batch was not delivered (",
                         status ? "the server answered " + std::to_string(status) : error,
                         "); it stays queued and is sent again");
  }
}
