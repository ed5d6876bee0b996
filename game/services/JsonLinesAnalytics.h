// The first analytics service on the desktop: each event one JSON line in the data
// folder's "analytics" folder, one file a day ("events-2026-12-24.jsonl", UTC), files
// older than thirty days removed when a new day's file begins.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "game/services/IAnalyticsService.h"

class JsonLinesAnalytics : public IAnalyticsService {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  static constexpr int KEEP_DAYS = 30;

  explicit JsonLinesAnalytics(std::filesystem::path folder, Clock clock = std::chrono::system_clock::now);
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

  std::filesystem::path FileFor(std::chrono::sys_days day) const;

 private:
  void RemoveOldFiles(std::chrono::sys_days today) const;

  std::filesystem::path _folder;
  Clock _clock;
  std::chrono::sys_days _lastDay{};
  bool _failed = false;  // said once; later failures stay quiet
};
