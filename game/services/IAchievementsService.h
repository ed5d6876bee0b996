// The platform's achievements service, behind the achievements controller.
#pragma once

#include <functional>
#include <string>

class IAchievementsService {
 public:
  virtual ~IAchievementsService() = default;
  // `answer` receives whether the service took the report, on the main thread.
  virtual void ReportProgress(const std::string& id, double percent, std::function<void(bool)> answer) = 0;
};
