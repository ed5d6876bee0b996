// AnalyticManager: the single entry point for named analytics events. Each event
// goes to the first service (JSON lines in the data folder) and the second (batches
// to a server), as their switches allow, and into the log. It also counts the
// minutes played.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "game/core/SingletonWithDestroy.h"
#include "game/services/IAnalyticsService.h"

class HttpBatchAnalytics;

class AnalyticManager : public SingletonWithDestroy<AnalyticManager> {
 public:
  static constexpr double PLAY_TIME_STEP_SECONDS = 60;

  bool primaryAnalyticsEnabled = true;
  bool secondaryAnalyticsEnabled = true;

  AnalyticManager();
  ~AnalyticManager() override;

  void SendEvent(const std::string& eventName);
  void LogEvent(const std::string& eventName) { SendEvent(eventName); }
  // An ad's revenue: "ad_impression" with its parameters straight to the first service
  // (the switches do not apply), and a revenue record to the second.
  void SendAdImpression(const std::vector<AnalyticsParameter>& parameters, double revenue, const std::string& currency);
  void LogPlayTime();
  void InitRemoteConfigValues();

  // Every event sent since launch, in order.
  const std::vector<std::string>& SentEvents() const { return _sent; }
  HttpBatchAnalytics* Secondary() { return _secondary.get(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Describe(engine::ClassBuilder<AnalyticManager>& c);

 private:
  void CreateServices();
  bool PrimaryReady() const;

  std::vector<std::string> _sent;
  double _playSeconds = 0;  // game time since the last minute step
  std::unique_ptr<IAnalyticsService> _primary;
  std::unique_ptr<HttpBatchAnalytics> _secondary;
};

// Sends through the instance, or logs who went without one.
void SendAnalyticsEvent(const std::string& eventName, std::string_view caller);
