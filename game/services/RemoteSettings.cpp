/*
 * Brings the game's remote configuration up and keeps it current. Start asks the service whether
 * it can run, InitializeService registers the defaults, and onInitialize then starts a fetch; a
 * successful fetch or a reported update is activated. The service's answers come back later
 * through the queue, so the callbacks hold a Ref and do nothing once this object is gone.
 * _startedWork records that threads may be running, which must stop before the world's queue goes.
 */
#include "game/services/RemoteSettings.h"

#include "engine/core/Log.h"
#include "game/core/AppSettings.h"

using engine::Log;

const std::vector<std::pair<std::string, RemoteValue>>& RemoteSettings::Defaults() {
  // The type held here fixes what a fetched value may be: for config_ads_period a fetched false is
  // dropped, because the default 60 is an integer.
  static const std::vector<std::pair<std::string, RemoteValue>> defaults = {
      {"config_nimbra_analytics_enabled", true},
      {"config_ads_enabled", true},
      {"config_ads_period", std::int64_t{60}},
      {"config_first_run_ads_period_offset", std::int64_t{20}},
      {"config_wait_period_after_failed_load_interstitial", std::int64_t{20}},
      {"config_show_inter_on_start", false},
      {"config_show_banner_on_start", false},
      {"config_show_inter_on_time", true},
      {"config_is_launch_from_intro", true},
      {"config_is_show_skin_button", false},
      {"config_is_show_rilo_chibi", false},
      {"night_time_wait_period", std::int64_t{180}},
  };
  return defaults;
}

void RemoteSettings::Awake() {
  // This fetch waits for the event, which is raised once the defaults are registered; fetched
  // values can then be checked against their types.
  onInitialize.Subscribe(this, [this] { FetchDataAsync(); });
}

void RemoteSettings::Start() {
  if (!AppSettings::Instance().isAnalyticEnabled) return;
  engine::Ref<RemoteSettings> self = this;
  RemoteConfig::Instance().CheckDependencies([self](DependencyStatus status) {
    RemoteSettings* settings = self.Get();
    if (!settings) return;
    if (status == DependencyStatus::Available) {
      settings->InitializeService();
    } else {
      Log::Error("Could not resolve all remote configuration dependencies: ", static_cast<int>(status));
    }
  });
}

void RemoteSettings::OnDestroy() {
  // The service's threads post into this world's queue; they stop before it goes.
  if (_startedWork) RemoteConfig::Instance().StopWork();
  // With the flag cleared, the destructor that follows does not stop the service a second time.
  _startedWork = false;
}

// A world torn down runs no OnDestroy; its queue still stands while its objects go.
RemoteSettings::~RemoteSettings() {
  if (_startedWork) RemoteConfig::Instance().StopWork();
}

void RemoteSettings::InitializeService() {
  app = &RemoteConfig::Instance();
  isServiceInitialized = true;
  // When remote configuration is switched off, the object still counts as initialized, but no
  // defaults, listener or fetch follow from here.
  if (!AppSettings::Instance().isRemoteConfigEnabled) return;
  engine::Ref<RemoteSettings> self = this;
  app->SetDefaults(Defaults(), [self] {
    RemoteSettings* settings = self.Get();
    if (!settings) return;
    Log::Info("RemoteConfig configured and ready!");
    settings->isServiceInitialized = true;
    settings->_raisedInitialize = true;
    settings->onInitialize.Invoke();
  });
  // Runs before the queued callback above; the defaults are already in the service by then, as
  // SetDefaults stores them at once.
  EnableAutoFetch();
}

void RemoteSettings::FetchDataAsync() {
  Log::Info("Fetching data...");
  // Set even when the fetch reads a file and starts no thread; StopWork then simply has no fetch
  // to wait for.
  _startedWork = true;
  engine::Ref<RemoteSettings> self = this;
  RemoteConfig::Instance().Fetch([self](FetchTaskOutcome task) {
    if (RemoteSettings* settings = self.Get()) settings->FetchComplete(task);
  });
}

void RemoteSettings::FetchComplete(FetchTaskOutcome task) {
  switch (task) {
    case FetchTaskOutcome::Cancelled:
      Log::Info("Fetch canceled.");
      break;
    case FetchTaskOutcome::Faulted:
      Log::Info("Fetch encountered an error.");
      break;
    case FetchTaskOutcome::Completed:
      Log::Info("Fetch completed successfully!");
      break;
  }
  RemoteConfig& service = RemoteConfig::Instance();
  const FetchInfo& info = service.Info();
  // The outcome passed in is only logged; what happens next depends on the service's recorded
  // status, and only Success leads to activation.
  switch (info.lastFetchStatus) {
    case LastFetchStatus::Success: {
      engine::Ref<RemoteSettings> self = this;
      service.Activate([self](bool) {
        if (RemoteSettings* settings = self.Get()) settings->Activated();
      });
      break;
    }
    case LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == FetchFailureReason::Throttled) {
        Log::Info("Fetch throttled until ", info.throttledEndTime);
      } else if (info.lastFetchFailureReason == FetchFailureReason::Error) {
        Log::Info("Fetch failed for unknown reason");
      }
      break;
    case LastFetchStatus::Pending:
      Log::Info("Latest Fetch call still pending.");
      break;
  }
}

void RemoteSettings::Activated() {
  Log::Info("Remote data loaded and ready (last fetch time ", RemoteConfig::Instance().Info().fetchTime, ").");
}

void RemoteSettings::EnableAutoFetch() {
  Log::Info("Enabling auto-fetch:");
  _startedWork = true;
  _listening = true;
  engine::Ref<RemoteSettings> self = this;
  RemoteConfig::Instance().SetUpdateListener([self](const ConfigUpdate& update) {
    if (RemoteSettings* settings = self.Get())
      settings->ConfigUpdateListenerEventHandler({update.updatedKeys, update.error});
  });
}

void RemoteSettings::DisableAutoFetch() {
  Log::Info("Disabling auto-fetch:");
  _listening = false;
  // With no listener, RemoteConfig::Polled drops the answers of a polling thread that still runs.
  RemoteConfig::Instance().SetUpdateListener(nullptr);
}

void RemoteSettings::ConfigUpdateListenerEventHandler(const ConfigUpdateEventArgs& arguments) {
  if (!_listening) return;
  if (arguments.error != 0) {
    // 2 is the code that RemoteConfig::Polled sends when an answer cannot be parsed.
    Log::Info("Error occurred while listening: ", arguments.error == 2 ? "InternalError" : "Unknown");
    return;
  }
  std::string keys;
  for (const std::string& key : arguments.updatedKeys) keys += (keys.empty() ? "" : ", ") + key;
  Log::Info("Auto-fetch has received a new config. Updated keys: ", keys);
  engine::Ref<RemoteSettings> self = this;
  // Activates everything waiting in the service, not just the keys listed in the update.
  RemoteConfig::Instance().Activate([self](bool) {
    if (RemoteSettings* settings = self.Get()) settings->Activated();
  });
}

void RemoteSettings::Describe(engine::ClassBuilder<RemoteSettings>& c) {
  // The registered names are strings apart from the member pointers, so renaming a member leaves
  // its registered name as it was.
  c.State("isServiceInitialized", &RemoteSettings::isServiceInitialized)
      .State("_listening", &RemoteSettings::_listening)
      .Method("IsInitialized", &RemoteSettings::IsInitialized)
      .Method("InitializeService", &RemoteSettings::InitializeService)
      .Method("FetchDataAsync", &RemoteSettings::FetchDataAsync)
      .Method("FetchComplete", &RemoteSettings::FetchComplete)
      .Method("EnableAutoFetch", &RemoteSettings::EnableAutoFetch)
      .Method("DisableAutoFetch", &RemoteSettings::DisableAutoFetch)
      .Method("ConfigUpdateListenerEventHandler", &RemoteSettings::ConfigUpdateListenerEventHandler);
}
