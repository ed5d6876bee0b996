// AnalyticsActivator: starts the second analytics service when the application
// loads, with its configuration; the API key comes from the service settings.
#pragma once

#include <string>

class AnalyticsActivator {
 public:
  struct Configuration {
    std::string apiKey;  // never logged
    bool firstActivationIsUpdate = false;
    bool logging = true;
  };

  static void Activate();
  static bool IsActivated() { return _activated; }
  static const Configuration& Config() { return _configuration; }
  static bool IsFirstLaunch() { return true; }

 private:
  static bool _activated;
  static Configuration _configuration;
};
