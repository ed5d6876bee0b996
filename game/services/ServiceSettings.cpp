#include "game/services/ServiceSettings.h"

#include "engine/content/ContentFormat.h"
#include "engine/core/CheckedNumber.h"
#include "engine/core/FileReader.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"

ServiceSettings& ServiceSettings::Instance() {
  static ServiceSettings settings;
  return settings;
}

ServiceSettings::ServiceSettings() = default;
ServiceSettings::~ServiceSettings() = default;

void ServiceSettings::Clear() {
  _strings.clear();
  _numbers.clear();
  SetDataDirectory({});
}

void ServiceSettings::SetDataDirectory(std::filesystem::path folder) {
  _dataDirectory = std::move(folder);
  // The open store belongs to the old folder; the next LocalServiceStore call makes one for the
  // new folder. A reference obtained before this point must not be used after it.
  _localStore.reset();
}

engine::SettingsStore& ServiceSettings::LocalServiceStore() {
  if (!_localStore) {
    _localStore = std::make_unique<engine::SettingsStore>();
    // Beside a game store that cannot be written, the player has been told once already
    // that nothing is kept: these records stay in memory for the run.
    if (!_dataDirectory.empty() && !engine::SettingsStore::Main().IsReadOnly())
      _localStore->Open(_dataDirectory / "services.db");
  }
  return *_localStore;
}

void ServiceSettings::Load(const std::filesystem::path& dataDirectory) {
  Clear();
  SetDataDirectory(dataDirectory);
  const auto file = dataDirectory / "services.json";
  std::error_code ignored;
  if (dataDirectory.empty() || !std::filesystem::exists(std::filesystem::symlink_status(file, ignored))) return;
  std::string text, error;
  engine::Value document;
  if (!engine::FileReader::Read(file, engine::FileKind::RemoteConfig, text, error, engine::DataFile::Links::Refuse) ||
      !engine::ParseContentText(text, document, error) || !document.IsObject()) {
    engine::Log::Error("Service settings: ", file.string(),
                       " is ignored: ", error.empty() ? "not a JSON object" : error);
    return;
  }
  for (const engine::ValueMember& member : document.AsObject()) {
    if (member.value.IsString()) {
      _strings[member.key] = member.value.AsString();
    } else if (member.value.IsNumber()) {
      _numbers[member.key] = member.value.AsNumber();
    } else {
      // The value itself may be a key: name only the setting.
      engine::Log::Error("Service settings: ", file.string(), ": '", member.key,
                         "' is neither a string nor a number; it is ignored");
    }
  }
}

std::string ServiceSettings::GetString(const std::string& key, const std::string& defaultValue) const {
  const auto found = _strings.find(key);
  return found == _strings.end() ? defaultValue : found->second;
}

double ServiceSettings::GetNumber(const std::string& key, double defaultValue) const {
  const auto found = _numbers.find(key);
  return found == _numbers.end() ? defaultValue : found->second;
}

std::int64_t ServiceSettings::GetInteger(const std::string& key, std::int64_t defaultValue, std::int64_t low,
                                         std::int64_t high) const {
  const auto found = _numbers.find(key);
  if (found == _numbers.end()) return defaultValue;
  return engine::checked::ToInteger(found->second, low, high, defaultValue, "The service setting '" + key + "'");
}

std::chrono::milliseconds ServiceSettings::GetSeconds(const std::string& key, double defaultSeconds, double lowSeconds,
                                                      double highSeconds) const {
  const auto found = _numbers.find(key);
  return engine::checked::ToDuration(found == _numbers.end() ? defaultSeconds : found->second, lowSeconds, highSeconds,
                                     defaultSeconds, "The service setting '" + key + "'");
}
