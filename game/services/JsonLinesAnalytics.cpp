#include "game/services/JsonLinesAnalytics.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace {

std::string DayText(std::chrono::sys_days day) {
  const std::chrono::year_month_day date{day};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()));
  return text;
}

// "events-2026-12-24.jsonl" → that day; anything else is not ours.
bool DayOfFile(const std::string& name, std::chrono::sys_days& day) {
  int y = 0;
  unsigned m = 0, d = 0;
  char tail[8] = {};
  // 23 is 7 for "events-", 10 for the date and 6 for ".jsonl". The length check also refuses
  // longer names, whose extra text "%5s" would leave unread.
  if (name.size() != 23 || std::sscanf(name.c_str(), "events-%4d-%2u-%2u.%5s", &y, &m, &d, tail) != 4 ||
      std::string(tail) != "jsonl")
    return false;
  const std::chrono::year_month_day date{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
  // Refuses dates such as 30 February, which fit the pattern but are no real day.
  if (!date.ok()) return false;
  day = std::chrono::sys_days(date);
  return true;
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path folder, Clock clock)
    : _folder(std::move(folder)), _clock(std::move(clock)) {}

std::filesystem::path JsonLinesAnalytics::FileFor(std::chrono::sys_days day) const {
  return _folder / ("events-" + DayText(day) + ".jsonl");
}

void JsonLinesAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  const auto now = _clock();
  const auto today = std::chrono::floor<std::chrono::days>(now);
  if (today != _lastDay) {
    std::error_code ignored;
    std::filesystem::create_directories(_folder, ignored);
    RemoveOldFiles(today);
    _lastDay = today;
  }
  nlohmann::json line = {
      {"time", std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count()}, {"name", name}};
  if (!parameters.empty()) {
    nlohmann::json values = nlohmann::json::object();
    for (const AnalyticsParameter& parameter : parameters)
      std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
    line["parameters"] = values;
  }
  std::string error;
  engine::DataFile out = engine::DataFile::OpenToAppend(FileFor(today), error);
  if ((!out.IsOpen() || !out.Write(engine::JsonTextOf(line) + '\n', error)) && !_failed) {
    _failed = true;
    engine::Log::Error("Analytics: cannot write ", FileFor(today).string(), ": it ", error,
                       "; events are not kept on disk");
  }
}

void JsonLinesAnalytics::RemoveOldFiles(std::chrono::sys_days today) const {
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(_folder, error)) {
    std::chrono::sys_days day;
    // A file exactly 30 days old stays: that of 1 January survives 31 January and goes on 1
    // February.
    if (!DayOfFile(entry.path().filename().string(), day) || today - day <= std::chrono::days(KEEP_DAYS)) continue;
    std::error_code ignored;
    std::filesystem::remove(entry.path(), ignored);
  }
}
