#include "game/services/AnalyticManager.h"

#include "game/core/AppSettings.h"
#include "game/services/RemoteConfig.h"
#include "game/services/RemoteSettings.h"

void AnalyticManager::Awake() {
  DefineInstance();
  RemoteSettings::Instance().onInitialize.Subscribe(this, [this] { InitRemoteConfigValues(); });
}

void AnalyticManager::Start() {
  if (!AppSettings::Instance().isAnalyticEnabled) {
    primaryAnalyticsEnabled = false;
    secondaryAnalyticsEnabled = false;
  }
}

void AnalyticManager::InitRemoteConfigValues() {
  primaryAnalyticsEnabled = RemoteConfig::Instance().GetBool("config_nimbra_analytics_enabled");
}

void AnalyticManager::SendEvent(const std::string& eventName) {
  const bool primary = primaryAnalyticsEnabled && RemoteSettings::Instance().isServiceInitialized;
  if (!primary && !secondaryAnalyticsEnabled) return;
  _sent.push_back(eventName);
  engine::Log::Info("Analytics event: ", eventName);
}

void AnalyticManager::Describe(engine::ClassBuilder<AnalyticManager>& c) {
  c.Field("primaryAnalyticsEnabled", &AnalyticManager::primaryAnalyticsEnabled)
      .Field("secondaryAnalyticsEnabled", &AnalyticManager::secondaryAnalyticsEnabled)
      .Method("SendEvent", &AnalyticManager::SendEvent)
      .State("_sent", &AnalyticManager::_sent)
      .Method("LogEvent", &AnalyticManager::LogEvent)
      .Method("InitRemoteConfigValues", &AnalyticManager::InitRemoteConfigValues);
}

void SendAnalyticsEvent(const std::string& eventName, std::string_view caller) {
  if (AnalyticManager* analytics = AnalyticManager::InstanceFor(caller)) analytics->SendEvent(eventName);
}
