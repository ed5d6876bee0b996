// The outside services' addresses, keys and timings, read from "services.json" in
// the data folder. Nothing of the kind is written in the code: a missing setting
// means the default the reader gives, and for an address, no server. Read today:
//   remote_config_url, remote_config_fetch_interval_seconds (3600),
//   remote_config_poll_seconds (0: no polling), remote_config_timeout_seconds (5);
//   analytics_url, analytics_api_key, analytics_batch_size (50), analytics_timeout_seconds (5);
//   house_ads_fill_rate (1), house_ads_load_seconds (0.5), house_ads_fail_first_loads (0),
//   house_ads_close_after_seconds (3), house_ads_rewarded_seconds (5);
//   review_store_url; player_profile_name; privacy_policy_url (the menu's button shows only with it).
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace engine {
class SettingsStore;
}

class ServiceSettings {
 public:
  static ServiceSettings& Instance();
  ServiceSettings();
  ~ServiceSettings();
  // Reads the data folder's file; a missing file is the usual desktop case. A broken
  // file or a value of the wrong type is an error naming it, and that value is unset.
  void Load(const std::filesystem::path& dataDirectory);
  void Clear();

  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  double GetNumber(const std::string& key, double defaultValue) const;
  // A number setting as an integer within [low, high], or a time in seconds within [lowSeconds,
  // highSeconds]: a value outside is held at the nearer end with a warning naming the key.
  std::int64_t GetInteger(const std::string& key, std::int64_t defaultValue, std::int64_t low, std::int64_t high) const;
  std::chrono::milliseconds GetSeconds(const std::string& key, double defaultSeconds, double lowSeconds,
                                       double highSeconds) const;
  void SetString(const std::string& key, std::string value) { _strings[key] = std::move(value); }
  void SetNumber(const std::string& key, double value) { _numbers[key] = value; }
  // Where the services keep their files; empty: nowhere (the services that need a file are off).
  const std::filesystem::path& DataDirectory() const { return _dataDirectory; }
  void SetDataDirectory(std::filesystem::path folder);
  // The local services' own records ("services.db" in the data folder; in memory without
  // one), apart from the game's store, which a new game wipes.
  engine::SettingsStore& LocalServiceStore();

 private:
  std::filesystem::path _dataDirectory;
  std::unique_ptr<engine::SettingsStore> _localStore;
  std::map<std::string, std::string> _strings;
  std::map<std::string, double> _numbers;
};
