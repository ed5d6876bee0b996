// The desktop remote configuration service: registered defaults, values
// fetched from a file standing in for the server, and activated values kept in
// the data folder for the next launch. Every answer arrives through the
// main-thread queue, as a real service's callbacks would.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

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

class RemoteConfig {
 public:
  static RemoteConfig& Instance();
  // Forgets everything; the data folder decides where activated values live.
  void Reset(const std::filesystem::path& dataDirectory);

  void CheckDependencies(std::function<void(DependencyStatus)> answer);
  void SetDefaults(std::vector<std::pair<std::string, RemoteValue>> defaults, std::function<void()> done);
  // Without a server file there is nothing to fetch: one info line, and `done` is never called.
  void Fetch(std::function<void(FetchTaskOutcome)> done);
  void Activate(std::function<void(bool)> done);
  const FetchInfo& Info() const { return _info; }

  bool GetBool(const std::string& key) const;
  std::int64_t GetLong(const std::string& key) const;
  bool HasValue(const std::string& key) const;

  // The file a fetch reads, standing in for the server ("remote_config.json").
  std::filesystem::path ServerFile() const;

 private:
  RemoteValue Lookup(const std::string& key) const;
  void LoadActivated();
  void SaveActivated() const;

  std::filesystem::path _dataDirectory;
  std::map<std::string, RemoteValue> _defaults;
  std::map<std::string, RemoteValue> _fetched;
  std::map<std::string, RemoteValue> _activated;
  FetchInfo _info;
};
