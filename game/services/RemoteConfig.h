// The desktop remote configuration service: registered defaults, values fetched
// over HTTP from the address in the service settings (or, with none, from a file in
// the data folder), throttled fetches, polled updates for the config-update
// listener, and activated values kept in the data folder for the next launch.
// HTTP runs on a worker thread; every answer arrives through the main-thread queue.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {
class MainThreadQueue;
}

using RemoteValue = std::variant<bool, std::int64_t>;

enum class DependencyStatus { Available, UnavailableMissing, UnavailableInvalid, UnavailableOther };
enum class FetchTaskOutcome { Completed, Faulted, Cancelled };
enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason { Invalid = 0, Throttled = 1, Error = 2 };

struct FetchInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
  std::string throttledEndTime;
  std::string fetchTime;
};

struct ConfigUpdate {
  std::vector<std::string> updatedKeys;
  int error = 0;  // 0: none
};

class RemoteConfig {
 public:
  ~RemoteConfig();
  static RemoteConfig& Instance();
  // Forgets everything; the data folder decides where activated values live.
  void Reset(const std::filesystem::path& dataDirectory);

  void CheckDependencies(std::function<void(DependencyStatus)> answer);
  void SetDefaults(std::vector<std::pair<std::string, RemoteValue>> defaults, std::function<void()> done);
  // Without a server address or file there is nothing to fetch: one info line, and `done`
  // is never called. A server fetch within the minimum interval of the last one is
  // throttled and does not reach the server.
  void Fetch(std::function<void(FetchTaskOutcome)> done);
  // Polls the server while set (the desktop stand-in for pushed updates); values that
  // changed are fetched, ready to activate, and their keys reach `listener`.
  void SetUpdateListener(std::function<void(const ConfigUpdate&)> listener);
  // Waits for the worker threads; their answers are dropped. Before the world goes.
  void StopWork();
  void Activate(std::function<void(bool)> done);
  const FetchInfo& Info() const { return _info; }

  bool GetBool(const std::string& key) const;
  std::int64_t GetLong(const std::string& key) const;
  bool HasValue(const std::string& key) const;

  // The file a fetch reads, standing in for the server ("remote_config.json").
  std::filesystem::path ServerFile() const;

 private:
  struct Worker;
  void StartWorker();
  void FetchFromFile(std::function<void(FetchTaskOutcome)> done);
  void FetchFromServer(const std::string& url, std::function<void(FetchTaskOutcome)> done);
  void FetchAnswered(int status, const std::string& body, const std::string& error,
                     const std::function<void(FetchTaskOutcome)>& done);
  void Polled(const std::string& body);
  // The browser's poll, without threads: one request after each wait, its answer posted
  // to the main-thread queue, for as long as `alive` lasts.
  static void PollInBrowser(std::weak_ptr<Worker> alive, std::string url, std::chrono::milliseconds timeout,
                            std::chrono::milliseconds wait);
  // Drops, with a warning naming the key, a value whose type differs from its default's
  // or that is out of range.
  void RefuseUnfit(std::map<std::string, RemoteValue>& values, const std::string& source) const;
  void LoadFetchTime();
  void SaveFetchTime() const;
  RemoteValue Lookup(const std::string& key) const;
  void LoadActivated();
  void SaveActivated() const;

  std::filesystem::path _dataDirectory;
  std::map<std::string, RemoteValue> _defaults;
  std::map<std::string, RemoteValue> _fetched;
  std::map<std::string, RemoteValue> _activated;
  FetchInfo _info;
  std::optional<std::int64_t> _lastServerFetch;  // seconds since the epoch, kept across launches
  std::map<std::string, RemoteValue> _lastPolled;
  std::function<void(const ConfigUpdate&)> _listener;
  std::shared_ptr<Worker> _worker;
};
