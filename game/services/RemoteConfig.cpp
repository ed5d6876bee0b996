#include "game/services/RemoteConfig.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

void Post(std::function<void()> work) { engine::World::Current().Dispatch().Post(std::move(work)); }

std::string NowText() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
  return text;
}

// Reads {"key": true, "other": 60}; anything else in the file is refused whole.
bool ReadValues(const std::filesystem::path& file, std::map<std::string, RemoteValue>& out, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file.string();
    return false;
  }
  const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    error = file.string() + " is not a JSON object";
    return false;
  }
  std::map<std::string, RemoteValue> values;
  for (const auto& [key, value] : document.items()) {
    if (value.is_boolean()) {
      values[key] = value.get<bool>();
    } else if (value.is_number_integer()) {
      values[key] = value.get<std::int64_t>();
    } else {
      error = file.string() + ": key '" + key + "' is neither a boolean nor an integer";
      return false;
    }
  }
  out = std::move(values);
  return true;
}

}  // namespace

RemoteConfig& RemoteConfig::Instance() {
  static RemoteConfig service;
  return service;
}

void RemoteConfig::Reset(const std::filesystem::path& dataDirectory) {
  _dataDirectory = dataDirectory;
  _defaults.clear();
  _fetched.clear();
  _activated.clear();
  _info = {};
  LoadActivated();
}

std::filesystem::path RemoteConfig::ServerFile() const { return _dataDirectory / "remote_config.json"; }

void RemoteConfig::CheckDependencies(std::function<void(DependencyStatus)> answer) {
  Post([answer = std::move(answer)] { answer(DependencyStatus::Available); });
}

void RemoteConfig::SetDefaults(std::vector<std::pair<std::string, RemoteValue>> defaults, std::function<void()> done) {
  for (auto& [key, value] : defaults) _defaults[key] = value;
  Post(std::move(done));
}

void RemoteConfig::Fetch(std::function<void(FetchTaskOutcome)> done) {
  // A desktop without a server file is the normal case, not a failed fetch: there is
  // nothing to fetch, so no task runs and no failure is reported.
  std::error_code ignored;
  if (!std::filesystem::exists(ServerFile(), ignored)) {
    engine::Log::Info("Remote configuration: no ", ServerFile().string(), " to fetch from; the values in use stay");
    return;
  }
  std::string error;
  if (ReadValues(ServerFile(), _fetched, error)) {
    _info.lastFetchStatus = LastFetchStatus::Success;
    _info.fetchTime = NowText();
    Post([done = std::move(done)] { done(FetchTaskOutcome::Completed); });
    return;
  }
  engine::Log::Warning("Remote configuration: ", error);
  _info.lastFetchStatus = LastFetchStatus::Failure;
  _info.lastFetchFailureReason = FetchFailureReason::Error;
  Post([done = std::move(done)] { done(FetchTaskOutcome::Faulted); });
}

void RemoteConfig::Activate(std::function<void(bool)> done) {
  const bool changed = !_fetched.empty();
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
  if (_dataDirectory.empty() || !std::filesystem::exists(file)) return;
  std::string error;
  if (!ReadValues(file, _activated, error))
    engine::Log::Error("Remote configuration: the values kept from the last launch are ignored: ", error);
}

void RemoteConfig::SaveActivated() const {
  if (_dataDirectory.empty()) return;
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [key, value] : _activated)
    std::visit([&, &k = key](auto v) { document[k] = v; }, value);
  const auto file = _dataDirectory / "remote_config_active.json";
  const auto temporary = _dataDirectory / "remote_config_active.json.tmp";
  std::error_code ignored;
  std::filesystem::create_directories(_dataDirectory, ignored);
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << document.dump(2);
    if (!out) {
      engine::Log::Error("Remote configuration: cannot write ", temporary.string());
      return;
    }
  }
  // Written aside then renamed, so a crash never leaves half a file.
  std::filesystem::rename(temporary, file, ignored);
  if (ignored) engine::Log::Error("Remote configuration: cannot replace ", file.string(), ": ", ignored.message());
}
