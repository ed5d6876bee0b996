#include "game/services/AnalyticManager.h"

#include "engine/core/Time.h"
#include "game/core/AppSettings.h"
#include "game/core/GameData.h"
#include "game/services/AnalyticsActivator.h"
#include "game/services/HttpBatchAnalytics.h"
#include "game/services/HttpClient.h"
#include "game/services/JsonLinesAnalytics.h"
#include "game/services/RemoteConfig.h"
#include "game/services/RemoteSettings.h"
#include "game/services/ReviewController.h"
#include "game/services/ServiceSettings.h"

// Defined here rather than in the header, where HttpBatchAnalytics is only declared: the
// unique_ptr needs the complete type to delete it.
AnalyticManager::AnalyticManager() = default;
AnalyticManager::~AnalyticManager() = default;

void AnalyticManager::Awake() {
  DefineInstance();
  RemoteSettings::Instance().onInitialize.Subscribe(this, [this] { InitRemoteConfigValues(); });
  // Only the registered instance opens the files; a second copy would otherwise open the same
  // queue store.
  if (Instance() == this) CreateServices();
}

void AnalyticManager::CreateServices() {
  const ServiceSettings& settings = ServiceSettings::Instance();
  const std::filesystem::path& folder = settings.DataDirectory();
  if (folder.empty()) return;  // a run without a data folder keeps events in the log only
  _primary = std::make_unique<JsonLinesAnalytics>(folder / "analytics");
  const std::string url = settings.GetString("analytics_url");
  if (!AnalyticsActivator::IsActivated() || url.empty()) return;
  HttpBatchAnalytics::Options options;
  options.url = url;
  options.apiKey = AnalyticsActivator::Config().apiKey;
  options.batchSize = static_cast<int>(
      settings.GetInteger("analytics_batch_size", options.batchSize, 1, HttpBatchAnalytics::MAX_BATCH_SIZE));
  options.timeout = settings.GetSeconds("analytics_timeout_seconds", 5, HttpClient::SHORTEST_TIMEOUT_SECONDS,
                                        HttpClient::LONGEST_TIMEOUT_SECONDS);
  _secondary = std::make_unique<HttpBatchAnalytics>(folder / "analytics_queue.db", options, GetWorld().Dispatch());
}

void AnalyticManager::Start() {
  if (!AppSettings::Instance().isAnalyticEnabled) {
    primaryAnalyticsEnabled = false;
    secondaryAnalyticsEnabled = false;
  }
}

void AnalyticManager::Update() {
  // Runs whatever the switch says, so events already in the queue still go out after the switch is
  // turned off.
  if (_secondary) _secondary->Update();
  // Game time: the minutes stand still while an interstitial holds the time scale at 0.
  _playSeconds += engine::Time::DeltaTime();
  // A loop, as one long frame can cross several steps. The remainder carries over: 59.5 s plus a 1
  // s frame logs one minute and leaves 0.5 s.
  while (_playSeconds >= PLAY_TIME_STEP_SECONDS) {
    _playSeconds -= PLAY_TIME_STEP_SECONDS;
    LogPlayTime();
  }
}

void AnalyticManager::OnDestroy() {
  // Their threads post into this world's queue: they stop before it goes.
  _secondary.reset();
  _primary.reset();
}

void AnalyticManager::LogPlayTime() {
  GameData* data = GameData::InstanceFor("AnalyticManager.LogPlayTime");
  // Update has already taken the 60 seconds off, so without game data this minute is neither
  // counted nor sent.
  if (!data) return;
  const int minutes = data->IncPlayTimeMinute();
  // Exact matches instead of a threshold: minute 8 asks for a review, minute 9 does not.
  if (minutes == 5 || minutes == 8 || minutes == 10) {
    if (ReviewController* review = ReviewController::InstanceFor("AnalyticManager.LogPlayTime"))
      review->RateAndReview();
  }
  SendEvent("playtime_minute_" + std::to_string(minutes));
}

void AnalyticManager::InitRemoteConfigValues() {
  primaryAnalyticsEnabled = RemoteConfig::Instance().GetBool("config_nimbra_analytics_enabled");
}

bool AnalyticManager::PrimaryReady() const {
  return primaryAnalyticsEnabled && RemoteSettings::Instance().IsInitialized();
}

void AnalyticManager::SendEvent(const std::string& eventName) {
  const bool primary = PrimaryReady();
  // With both ways shut the event is dropped entirely, leaving no trace in _sent or the log.
  if (!primary && !secondaryAnalyticsEnabled) return;
  _sent.push_back(eventName);
  engine::Log::Info("Analytics event: ", eventName);
  if (primary && _primary) _primary->LogEvent(eventName, {});
  if (secondaryAnalyticsEnabled && _secondary) _secondary->LogEvent(eventName, {});
}

void AnalyticManager::SendAdImpression(const std::vector<AnalyticsParameter>& parameters, double revenue,
                                       const std::string& currency) {
  _sent.push_back("ad_impression");
  engine::Log::Info("Analytics event: ad_impression");
  if (_primary) _primary->LogEvent("ad_impression", parameters);
  // The second service gets its own event name and only the amount and currency, not the caller's
  // parameters.
  if (_secondary) _secondary->LogEvent("ad_revenue", {{"amount", revenue}, {"currency", currency}});
}

void AnalyticManager::Describe(engine::ClassBuilder<AnalyticManager>& c) {
  c.Field("primaryAnalyticsEnabled", &AnalyticManager::primaryAnalyticsEnabled)
      .Field("secondaryAnalyticsEnabled", &AnalyticManager::secondaryAnalyticsEnabled)
      .Method("SendEvent", &AnalyticManager::SendEvent)
      .State("_sent", &AnalyticManager::_sent)
      .State("_playSeconds", &AnalyticManager::_playSeconds)
      .Method("LogEvent", &AnalyticManager::LogEvent)
      .Method("LogPlayTime", &AnalyticManager::LogPlayTime)
      .Method("InitRemoteConfigValues", &AnalyticManager::InitRemoteConfigValues);
}

void SendAnalyticsEvent(const std::string& eventName, std::string_view caller) {
  if (AnalyticManager* analytics = AnalyticManager::InstanceFor(caller)) analytics->SendEvent(eventName);
}
