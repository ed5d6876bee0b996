#include "game/services/RemoteConfig.h"

#include <chrono>
#include <climits>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/content/ContentFormat.h"
#include "engine/core/CheckedNumber.h"
#include "engine/core/DataFile.h"
#include "engine/core/FileReader.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/services/HttpClient.h"
#include "game/services/ServiceSettings.h"

namespace {

// The service's default cache expiry: a server fetch sooner than this after the last is throttled.
constexpr double DEFAULT_FETCH_INTERVAL_SECONDS = 3600;
// Longer than any interval worth setting [s]; far inside what the calendar can name.
constexpr double LONGEST_FETCH_INTERVAL_SECONDS = 10 * 365 * 24 * 3600.0;
constexpr double DEFAULT_TIMEOUT_SECONDS = HttpClient::DEFAULT_TIMEOUT_SECONDS;  // the whole fetch
// Polling the server is a background check [s]: at most ten requests a second, at least one a day.
constexpr double SHORTEST_POLL_SECONDS = 0.1;
constexpr double LONGEST_POLL_SECONDS = 24 * 3600.0;

void Post(std::function<void()> work) { engine::World::Current().Dispatch().Post(std::move(work)); }

std::int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A time the calendar cannot name (a stored time edited by hand) reads as such, not as a crash.
std::string TimeText(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm local{};
  char text[32];
  if (!localtime_r(&time, &local) || std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) == 0)
    return "(a time past the calendar)";
  return text;
}

std::chrono::milliseconds Timeout() {
  return ServiceSettings::Instance().GetSeconds("remote_config_timeout_seconds", DEFAULT_TIMEOUT_SECONDS,
                                                HttpClient::SHORTEST_TIMEOUT_SECONDS,
                                                HttpClient::LONGEST_TIMEOUT_SECONDS);
}

// Reads {"key": true, "other": 60}. Text that is not such an object is refused whole;
// a key whose value does not fit is refused alone, naming the key, and keeps its default.
bool ParseValues(const std::string& text, const std::string& source, std::map<std::string, RemoteValue>& out,
                 std::string& error) {
  engine::Value document;
  if (!engine::ParseContentText(text, document, error)) {
    error = source + ": " + error;
    return false;
  }
  if (!document.IsObject()) {
    error = source + " is not a JSON object";
    return false;
  }
  // Values gather in a local map and reach `out` only at the end, so text that is refused leaves
  // the caller's map as it was.
  std::map<std::string, RemoteValue> values;
  for (const engine::ValueMember& member : document.AsObject()) {
    const engine::Value& value = member.value;
    // Integers are held in 64 bits but accepted only within the 32-bit range: 2147483647 passes,
    // 2147483648 is refused as out of range, and a string as neither type.
    const std::int64_t* integer = std::get_if<std::int64_t>(&value.data);
    if (value.IsBool()) {
      values[member.key] = value.AsBool();
    } else if (integer && *integer >= INT32_MIN && *integer <= INT32_MAX) {
      values[member.key] = *integer;
    } else {
      const char* why = integer ? " is out of range (" : " is neither a boolean nor an integer (";
      engine::Log::Warning("Remote configuration: ", source, ": key '", member.key, "'", why, value.ToString(),
                           "); its default is kept");
    }
  }
  out = std::move(values);
  return true;
}

bool ReadValues(const std::filesystem::path& file, std::map<std::string, RemoteValue>& out, std::string& error) {
  std::string text;
  if (!engine::FileReader::Read(file, engine::FileKind::RemoteConfig, text, error, engine::DataFile::Links::Refuse)) {
    error = file.string() + " " + error;
    return false;
  }
  return ParseValues(text, file.string(), out, error);
}

const char* TypeName(const RemoteValue& value) {
  return std::holds_alternative<bool>(value) ? "a boolean" : "an integer";
}

}  // namespace

// The threads that speak to the server. Destroying it waits for them; answers they
// post afterwards find it gone and are dropped.
struct RemoteConfig::Worker {
  engine::MainThreadQueue* queue = nullptr;
  std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  std::vector<std::thread> threads;

  ~Worker() {
    {
      // The flag is set under the lock so that a polling thread cannot miss the wake-up between
      // testing it and going to sleep.
      std::lock_guard lock(mutex);
      stopping = true;
    }
    wake.notify_all();
    // Every thread must be joined here, because destroying a std::thread that is still joinable
    // ends the program. A request in progress is waited for, so this can block.
    for (std::thread& thread : threads) thread.join();
  }
};

RemoteConfig::~RemoteConfig() { StopWork(); }

RemoteConfig& RemoteConfig::Instance() {
  static RemoteConfig service;
  return service;
}

void RemoteConfig::StopWork() {
  // Dropping the only owner makes the weak pointers expire before ~Worker joins the threads, so
  // even an answer posted during the wait is dropped when the queue runs it.
  _worker.reset();
  _lastPolled.clear();
}

void RemoteConfig::StartWorker() {
  if (_worker) return;
  _worker = std::make_shared<Worker>();
  _worker->queue = &engine::World::Current().Dispatch();
}

// Work stops before the maps are cleared, so no answer to an earlier fetch can fill them
// afterwards. The defaults are still empty when the saved values load, so those are not checked
// against the types of the defaults.
void RemoteConfig::Reset(const std::filesystem::path& dataDirectory) {
  StopWork();
  _dataDirectory = dataDirectory;
  _defaults.clear();
  _fetched.clear();
  _activated.clear();
  _listener = nullptr;
  _info = {};
  _lastServerFetch.reset();
  LoadActivated();
  LoadFetchTime();
}

std::filesystem::path RemoteConfig::ServerFile() const { return _dataDirectory / "remote_config.json"; }

void RemoteConfig::CheckDependencies(std::function<void(DependencyStatus)> answer) {
  Post([answer = std::move(answer)] { answer(DependencyStatus::Available); });
}

// Entries merge over earlier defaults; of two with the same key, the later wins. The map is filled
// before the call returns and only `done` is queued, so Lookup and RefuseUnfit see the defaults at
// once.
void RemoteConfig::SetDefaults(std::vector<std::pair<std::string, RemoteValue>> defaults, std::function<void()> done) {
  for (auto& [key, value] : defaults) _defaults[key] = value;
  Post(std::move(done));
}

void RemoteConfig::Fetch(std::function<void(FetchTaskOutcome)> done) {
  const std::string url = ServiceSettings::Instance().GetString("remote_config_url");
  if (url.empty()) {
    FetchFromFile(std::move(done));
  } else {
    FetchFromServer(url, std::move(done));
  }
}

void RemoteConfig::FetchFromFile(std::function<void(FetchTaskOutcome)> done) {
  // A desktop without a server is the normal case, not a failed fetch: there is
  // nothing to fetch, so no task runs and no failure is reported.
  std::error_code ignored;
  if (!std::filesystem::exists(std::filesystem::symlink_status(ServerFile(), ignored))) {
    engine::Log::Info("Remote configuration: no server address and no ", ServerFile().string(),
                      " to fetch from; the values in use stay");
    return;
  }
  std::string error;
  std::map<std::string, RemoteValue> values;
  if (ReadValues(ServerFile(), values, error)) {
    RefuseUnfit(values, ServerFile().string());
    _fetched = std::move(values);
    _info.lastFetchStatus = LastFetchStatus::Success;
    _info.fetchTime = TimeText(NowSeconds());
    Post([done = std::move(done)] { done(FetchTaskOutcome::Completed); });
    return;
  }
  engine::Log::Warning("Remote configuration: ", error);
  _info.lastFetchStatus = LastFetchStatus::Failure;
  _info.lastFetchFailureReason = FetchFailureReason::Error;
  Post([done = std::move(done)] { done(FetchTaskOutcome::Faulted); });
}

void RemoteConfig::FetchFromServer(const std::string& url, std::function<void(FetchTaskOutcome)> done) {
  const std::int64_t now = NowSeconds();
  const std::int64_t interval = ServiceSettings::Instance().GetInteger(
      "remote_config_fetch_interval_seconds", static_cast<std::int64_t>(DEFAULT_FETCH_INTERVAL_SECONDS), 0,
      static_cast<std::int64_t>(LONGEST_FETCH_INTERVAL_SECONDS));
  const std::int64_t throttledUntil =
      _lastServerFetch ? engine::checked::SaturatingAdd(*_lastServerFetch, interval) : 0;
  if (_lastServerFetch && now >= *_lastServerFetch && now < throttledUntil) {
    _info.lastFetchStatus = LastFetchStatus::Failure;
    _info.lastFetchFailureReason = FetchFailureReason::Throttled;
    _info.throttledEndTime = TimeText(throttledUntil);
    Post([done = std::move(done)] { done(FetchTaskOutcome::Faulted); });
    return;
  }
  _lastServerFetch = now;
  SaveFetchTime();
  _info.lastFetchStatus = LastFetchStatus::Pending;
  StartWorker();
  std::weak_ptr<Worker> alive = _worker;
  const std::chrono::milliseconds timeout = Timeout();
#ifdef __EMSCRIPTEN__
  // The browser's fetch answers on the main thread, between frames; the answer waits for
  // the frame's queue like a worker thread's.
  HttpClient::GetLater(url, {}, timeout, [alive, done = std::move(done)](HttpResponse response) mutable {
    const std::shared_ptr<Worker> worker = alive.lock();
    if (!worker) return;
    worker->queue->Post([alive, response = std::move(response), done = std::move(done)] {
      if (alive.expired()) return;
      Instance().FetchAnswered(response.status, response.body, response.error, done);
    });
  });
#else
  Worker* worker = _worker.get();
  worker->threads.emplace_back([worker, alive, url, timeout, done = std::move(done)]() mutable {
    HttpResponse response = HttpClient::Get(url, {}, timeout);
    worker->queue->Post([alive, response = std::move(response), done = std::move(done)] {
      if (alive.expired()) return;
      Instance().FetchAnswered(response.status, response.body, response.error, done);
    });
  });
#endif
}

void RemoteConfig::FetchAnswered(int status, const std::string& body, const std::string& error,
                                 const std::function<void(FetchTaskOutcome)>& done) {
  std::map<std::string, RemoteValue> values;
  std::string parseError;
  // The address is a setting, and may carry a key: the message names the server only.
  if (status == 0) {
    engine::Log::Warning("Remote configuration: the server did not answer: ", error);
  } else if (status != 200) {
    engine::Log::Warning("Remote configuration: the server answered ", status);
  } else if (!ParseValues(body, "the server's answer", values, parseError)) {
    engine::Log::Warning("Remote configuration: ", parseError);
  } else {
    RefuseUnfit(values, "the server's answer");
    _fetched = std::move(values);
    _info.lastFetchStatus = LastFetchStatus::Success;
    _info.fetchTime = TimeText(NowSeconds());
    done(FetchTaskOutcome::Completed);
    return;
  }
  _info.lastFetchStatus = LastFetchStatus::Failure;
  _info.lastFetchFailureReason = FetchFailureReason::Error;
  done(FetchTaskOutcome::Faulted);
}

void RemoteConfig::SetUpdateListener(std::function<void(const ConfigUpdate&)> listener) {
  _listener = std::move(listener);
  const std::string url = ServiceSettings::Instance().GetString("remote_config_url");
  const double period = ServiceSettings::Instance().GetNumber("remote_config_poll_seconds", 0);
  if (!_listener || url.empty() || !(period > 0)) return;
  StartWorker();
  std::weak_ptr<Worker> alive = _worker;
  const std::chrono::milliseconds timeout = Timeout();
  const std::chrono::milliseconds wait = ServiceSettings::Instance().GetSeconds(
      "remote_config_poll_seconds", 0, SHORTEST_POLL_SECONDS, LONGEST_POLL_SECONDS);
#ifdef __EMSCRIPTEN__
  PollInBrowser(alive, url, timeout, wait);
#else
  Worker* worker = _worker.get();
  worker->threads.emplace_back([worker, alive, url, timeout, wait] {
    std::unique_lock lock(worker->mutex);
    while (!worker->wake.wait_for(lock, wait, [worker] { return worker->stopping; })) {
      lock.unlock();
      HttpResponse response = HttpClient::Get(url, {}, timeout);
      if (response.status == 200) {
        worker->queue->Post([alive, body = std::move(response.body)] {
          if (!alive.expired()) Instance().Polled(body);
        });
      }
      lock.lock();
    }
  });
#endif
}

#ifdef __EMSCRIPTEN__
void RemoteConfig::PollInBrowser(std::weak_ptr<Worker> alive, std::string url, std::chrono::milliseconds timeout,
                                 std::chrono::milliseconds wait) {
  HttpClient::AfterWait(wait, [alive, url, timeout, wait] {
    if (alive.expired()) return;
    HttpClient::GetLater(url, {}, timeout, [alive, url, timeout, wait](HttpResponse response) {
      const std::shared_ptr<Worker> worker = alive.lock();
      if (!worker) return;
      if (response.status == 200) {
        worker->queue->Post([alive, body = std::move(response.body)] {
          if (!alive.expired()) Instance().Polled(body);
        });
      }
      PollInBrowser(alive, url, timeout, wait);
    });
  });
}
#endif

void RemoteConfig::Polled(const std::string& body) {
  if (!_listener) return;
  std::map<std::string, RemoteValue> values;
  std::string error;
  if (!ParseValues(body, "the server's answer", values, error)) {
    engine::Log::Warning("Remote configuration: ", error);
    _listener({{}, 2});
    return;
  }
  RefuseUnfit(values, "the server's answer");
  ConfigUpdate update;
  for (const auto& [key, value] : values) {
    // With 60 in use, a first poll of 45 is reported; a second poll of 45 is not, even if 45 was
    // never activated. Value and type both count: false for an unknown key differs from the
    // integer 0 that Lookup gives. A key missing from the answer is not reported.
    const auto known = _lastPolled.find(key);
    // The first poll compares with the values in use, later ones with the last poll.
    const bool changed = known == _lastPolled.end() ? Lookup(key) != value : known->second != value;
    if (changed) update.updatedKeys.push_back(key);
  }
  _lastPolled = values;
  if (update.updatedKeys.empty()) return;
  // The whole answer waits for Activate, not just the changed keys. It replaces values from an
  // earlier fetch that were not yet activated.
  _fetched = std::move(values);
  _info.fetchTime = TimeText(NowSeconds());
  _listener(update);
}

void RemoteConfig::RefuseUnfit(std::map<std::string, RemoteValue>& values, const std::string& source) const {
  for (auto entry = values.begin(); entry != values.end();) {
    const auto known = _defaults.find(entry->first);
    const char* why = nullptr;
    // index() tells which type the variant holds, so the integer 1 is refused for a key whose
    // default is true. A key without a default passes this test, yet a negative integer is refused
    // for it too; 0 passes.
    if (known != _defaults.end() && known->second.index() != entry->second.index()) {
      why = std::holds_alternative<bool>(known->second) ? "is not a boolean" : "is not an integer";
    } else if (const std::int64_t* number = std::get_if<std::int64_t>(&entry->second); number && *number < 0) {
      why = "is out of range (a count of seconds cannot be negative)";
    }
    if (!why) {
      ++entry;
      continue;
    }
    engine::Log::Warning("Remote configuration: ", source, ": key '", entry->first, "' ", why, " (got ",
                         TypeName(entry->second), "); its default is kept");
    entry = values.erase(entry);
  }
}

void RemoteConfig::Activate(std::function<void(bool)> done) {
  // True when any fetched value was waiting, even if it equals the one in use.
  const bool changed = !_fetched.empty();
  // Merged, not replaced: a key that the new answer lacks keeps its activated value.
  for (auto& [key, value] : _fetched) _activated[key] = value;
  _fetched.clear();
  SaveActivated();
  Post([done = std::move(done), changed] { done(changed); });
}

RemoteValue RemoteConfig::Lookup(const std::string& key) const {
  if (auto found = _activated.find(key); found != _activated.end()) return found->second;
  if (auto found = _defaults.find(key); found != _defaults.end()) return found->second;
  return std::int64_t{0};  // the service's static default for an unknown key
}

bool RemoteConfig::HasValue(const std::string& key) const { return _activated.count(key) || _defaults.count(key); }

// An integer counts as true unless it is 0, so an unknown key reads as false. GetLong converts the
// other way, true to 1.
bool RemoteConfig::GetBool(const std::string& key) const {
  const RemoteValue value = Lookup(key);
  if (const bool* flag = std::get_if<bool>(&value)) return *flag;
  return std::get<std::int64_t>(value) != 0;
}

std::int64_t RemoteConfig::GetLong(const std::string& key) const {
  const RemoteValue value = Lookup(key);
  if (const std::int64_t* number = std::get_if<std::int64_t>(&value)) return *number;
  return std::get<bool>(value) ? 1 : 0;
}

void RemoteConfig::LoadActivated() {
  const auto file = _dataDirectory / "remote_config_active.json";
  std::error_code ignored;
  if (_dataDirectory.empty() || !std::filesystem::exists(std::filesystem::symlink_status(file, ignored))) return;
  std::string error;
  if (!ReadValues(file, _activated, error))
    engine::Log::Error("Remote configuration: the values kept from the last launch are ignored: ", error);
}

void RemoteConfig::SaveActivated() const {
  if (_dataDirectory.empty()) return;
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [key, value] : _activated) std::visit([&, &k = key](auto v) { document[k] = v; }, value);
  const auto file = _dataDirectory / "remote_config_active.json";
  std::error_code ignored;
  std::filesystem::create_directories(_dataDirectory, ignored);
  std::string error;
  if (!engine::DataFile::Replace(file, engine::JsonTextOf(document, 2), error))
    engine::Log::Error("Remote configuration: cannot write ", file.string(), ": it ", error);
}

void RemoteConfig::LoadFetchTime() {
  const auto file = _dataDirectory / "remote_config_fetch.json";
  std::error_code ignored;
  if (_dataDirectory.empty() || !std::filesystem::exists(std::filesystem::symlink_status(file, ignored))) return;
  std::string text, error;
  engine::Value document;
  if (engine::FileReader::Read(file, engine::FileKind::RemoteConfig, text, error, engine::DataFile::Links::Refuse) &&
      engine::ParseContentText(text, document, error) && document.IsObject()) {
    const engine::Value* last = document.Find("lastServerFetch");
    if (last && last->IsInteger()) {
      _lastServerFetch = last->AsInteger();
      return;
    }
  }
  // Losing it only allows one fetch sooner than the interval.
  engine::Log::Warning("Remote configuration: ", file.string(), " is ignored",
                       error.empty() ? std::string() : ": it " + error);
}

void RemoteConfig::SaveFetchTime() const {
  if (_dataDirectory.empty() || !_lastServerFetch) return;
  std::error_code ignored;
  std::filesystem::create_directories(_dataDirectory, ignored);
  std::string error;
  if (!engine::DataFile::Replace(_dataDirectory / "remote_config_fetch.json",
                                 engine::JsonTextOf(nlohmann::json{{"lastServerFetch", *_lastServerFetch}}), error))
    engine::Log::Error("Remote configuration: cannot write the time of the last fetch: it ", error);
}
