#include "game/services/ServiceSettings.h"

#include "engine/content/ContentFormat.h"
#include "engine/core/FileReader.h"
#include "engine/core/Log.h"

ServiceSettings& ServiceSettings::Instance() {
  static ServiceSettings settings;
  return settings;
}

void ServiceSettings::Clear() {
  _strings.clear();
  _numbers.clear();
  _dataDirectory.clear();
}

void ServiceSettings::Load(const std::filesystem::path& dataDirectory) {
  Clear();
  _dataDirectory = dataDirectory;
  const auto file = dataDirectory / "services.json";
  std::error_code ignored;
  if (dataDirectory.empty() || !std::filesystem::exists(file, ignored)) return;
  std::string text, error;
  engine::Value document;
  if (!engine::FileReader::Read(file, engine::FileKind::RemoteConfig, text, error) ||
      !engine::ParseContentText(text, document, error) || !document.IsObject()) {
    engine::Log::Error("Service settings: ", file.string(), " is ignored: ",
                       error.empty() ? "not a JSON object" : error);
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
