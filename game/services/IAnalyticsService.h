// One analytics service behind the analytics facade: named events, and the one
// event that carries parameters (an ad's revenue).
#pragma once

#include <string>
#include <variant>
#include <vector>

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double> value;
};

class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};
