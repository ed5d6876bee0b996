// AnalyticManager: the single entry point for named analytics events. This
// desktop build records each event in the log and in memory.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "game/core/SingletonWithDestroy.h"

class AnalyticManager : public SingletonWithDestroy<AnalyticManager> {
 public:
  bool primaryAnalyticsEnabled = true;
  bool secondaryAnalyticsEnabled = true;

  void SendEvent(const std::string& eventName);
  void LogEvent(const std::string& eventName) { SendEvent(eventName); }
  void InitRemoteConfigValues();

  // Every event sent since launch, in order.
  const std::vector<std::string>& SentEvents() const { return _sent; }

  void Awake() override;
  void Start() override;

  static void Describe(engine::ClassBuilder<AnalyticManager>& c);

 private:
  std::vector<std::string> _sent;
};

// Sends through the instance, or logs who went without one.
void SendAnalyticsEvent(const std::string& eventName, std::string_view caller);
