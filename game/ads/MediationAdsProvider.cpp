/*
 * Drives two separate ad slots through one HouseAdNetwork. Start creates the network, and its
 * initialization callback installs the callbacks of both slots and asks for their first loads.
 * From then on the cycle feeds itself: an ad that closes or cannot be displayed requests the next
 * load, while a failed load only stores a retry time. Update drives the network and turns a retry
 * time that has come into a new load. Both slots share the network and the world's time scale, but
 * keep their own failure count and retry time.
 */
#include "game/ads/MediationAdsProvider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/ads/AdsManager.h"
#include "game/core/AppSettings.h"
#include "game/services/AnalyticManager.h"

MediationAdsProvider::MediationAdsProvider() = default;
MediationAdsProvider::~MediationAdsProvider() = default;

// Seconds double with each failure up to the sixth: attempt 1 waits 2, attempt 3 waits 8, and
// attempt 6 or later waits 64.
double MediationAdsProvider::RetryDelay(int attempt) { return std::pow(2.0, std::min(6, attempt)); }

void MediationAdsProvider::Start() {
  // With ads off _network stays null: loads and shows then do nothing, and the two readiness
  // queries return false.
  if (!AppSettings::Instance().isAdsEnabled) return;
  _network = std::make_unique<HouseAdNetwork>(HouseAdNetwork::Settings::FromServiceSettings());
  // The callback may run after this component is gone, so it captures a Ref and not the raw
  // pointer. _network is assigned before Initialize is called, because the setup methods use it
  // without a null check.
  engine::Ref<MediationAdsProvider> self = this;
  _network->Initialize([self] {
    if (MediationAdsProvider* provider = self.Get()) {
      provider->SetUpInterstitials();
      provider->SetUpRewarded();
    }
  });
}

void MediationAdsProvider::Update() {
  if (!_network) return;
  // The network gets unscaled time, so its clock runs on while the game is slowed or paused. The
  // retry times below are compared with game time, the clock they were set from.
  _network->Update(engine::Time::UnscaledDeltaTime());
  const double now = engine::Time::GameTime();
  if (_interRetryAt >= 0 && now >= _interRetryAt) {
    // The time is cleared before the load, so a failure reported during the load can store a new
    // retry time without having it wiped here.
    _interRetryAt = -1;
    LoadInterstitial();
  }
  if (_rewardRetryAt >= 0 && now >= _rewardRetryAt) {
    _rewardRetryAt = -1;
    LoadRewarded();
  }
}

void MediationAdsProvider::OnDestroy() {
  if (_network) _network->Abandon();
}

void MediationAdsProvider::SetTimeScale(double scale) { GetWorld().GetTime().timeScale = scale; }

void MediationAdsProvider::SetUpInterstitials() {
  // The callbacks run through the main-thread queue; a provider destroyed since finds nothing.
  engine::Ref<MediationAdsProvider> self = this;
  // Wraps a step for use as a callback: it looks the provider up at call time, passes it first and
  // the network's arguments after it, and drops the call when the provider is gone.
  auto with = [self](auto step) {
    return [self, step](auto&&... args) {
      if (MediationAdsProvider* p = self.Get()) step(*p, args...);
    };
  };
  AdCallbacks callbacks;
  // A success ends the run of failures, so the next failure waits 2 seconds again.
  callbacks.loaded = with([](MediationAdsProvider& p, const std::string&) { p.retryAttemptInter = 0; });
  callbacks.loadFailed = with([](MediationAdsProvider& p, const std::string&, int) {
    // Counted before the delay is computed, so the first failure waits 2 seconds and not 1. The
    // load itself is left to Update.
    ++p.retryAttemptInter;
    p._interRetryAt = engine::Time::GameTime() + RetryDelay(p.retryAttemptInter);
  });
  callbacks.displayed = with([](MediationAdsProvider& p, const AdInfo&) { p.SetTimeScale(1); });
  callbacks.clicked = with([](MediationAdsProvider& p, const AdInfo&) { p.SetTimeScale(1); });
  // Closing the ad is what requests its replacement, so the slot is refilled without the caller of
  // ShowInterstitial doing anything.
  callbacks.hidden = with([](MediationAdsProvider& p, const AdInfo&) { p.LoadInterstitial(); });
  callbacks.displayFailed = with([](MediationAdsProvider& p, const AdInfo&) {
    p.SetTimeScale(1);
    p.LoadInterstitial();
  });
  callbacks.revenuePaid = with([](MediationAdsProvider& p, const AdInfo& info) {
    engine::Log::Info("Inter ad revenue paid");
    p.SetTimeScale(1);
    p.ReportRevenue(info);
  });
  // The callbacks go in before the first load, so that its result already finds them.
  _network->SetCallbacks(AdKind::Interstitial, std::move(callbacks));
  LoadInterstitial();
}

// The same wiring as for interstitials, on the rewarded slot's own counter and retry time, plus
// the step that pays the reward.
void MediationAdsProvider::SetUpRewarded() {
  engine::Ref<MediationAdsProvider> self = this;
  auto with = [self](auto step) {
    return [self, step](auto&&... args) {
      if (MediationAdsProvider* p = self.Get()) step(*p, args...);
    };
  };
  AdCallbacks callbacks;
  callbacks.loaded = with([](MediationAdsProvider& p, const std::string&) { p.retryAttemptReward = 0; });
  callbacks.loadFailed = with([](MediationAdsProvider& p, const std::string&, int) {
    ++p.retryAttemptReward;
    p._rewardRetryAt = engine::Time::GameTime() + RetryDelay(p.retryAttemptReward);
  });
  callbacks.displayed = with([](MediationAdsProvider& p, const AdInfo&) { p.SetTimeScale(1); });
  callbacks.clicked = with([](MediationAdsProvider& p, const AdInfo&) { p.SetTimeScale(1); });
  callbacks.revenuePaid = with([](MediationAdsProvider& p, const AdInfo& info) {
    engine::Log::Info("Reward ad revenue paid");
    p.SetTimeScale(1);
    p.ReportRevenue(info);
  });
  callbacks.hidden = with([](MediationAdsProvider& p, const AdInfo&) { p.LoadRewarded(); });
  callbacks.displayFailed = with([](MediationAdsProvider& p, const AdInfo&) { p.LoadRewarded(); });
  callbacks.rewardReceived = with([](MediationAdsProvider& p, const AdInfo&) {
    p.SetTimeScale(1);
    // The manager does the paying, so SetManager must have been called before a video earns its
    // reward.
    if (p.adsManager) {
      p.adsManager->OnRewardedAdReceivedRewardEvent();
    } else {
      engine::Log::Error("MediationAdsProvider on '", p.Name(), "': no ads manager; the reward is not paid");
    }
  });
  _network->SetCallbacks(AdKind::Rewarded, std::move(callbacks));
  LoadRewarded();
}

void MediationAdsProvider::LoadInterstitial() {
  if (_network) _network->Load(AdKind::Interstitial, interUnitAdId);
}

void MediationAdsProvider::LoadRewarded() {
  if (_network) _network->Load(AdKind::Rewarded, rewardUnitAdId);
}

void MediationAdsProvider::ShowInterstitial() {
  if (_network) _network->Show(AdKind::Interstitial, interUnitAdId);
}

// The placement is ignored: one ad unit serves all rewarded offers, and this class does not pass
// on which offer asked.
void MediationAdsProvider::ShowRewardedVideo(const std::string&) {
  if (_network) _network->Show(AdKind::Rewarded, rewardUnitAdId);
}

bool MediationAdsProvider::IsInterstitialLoaded() {
  return _network && _network->IsReady(AdKind::Interstitial, interUnitAdId);
}

bool MediationAdsProvider::IsRewardedVideoAvailable() {
  return _network && _network->IsReady(AdKind::Rewarded, rewardUnitAdId);
}

void MediationAdsProvider::ReportRevenue(const AdInfo& info) {
  // Straight to the first service: the facade's switches do not apply to revenue.
  AnalyticManager* analytics = AnalyticManager::InstanceFor("MediationAdsProvider.ReportRevenue");
  if (!analytics) return;
  // The revenue goes out twice, as the "value" parameter and as an argument of its own, and so
  // does the currency: change both together.
  analytics->SendAdImpression({{"ad_platform", std::string(MEDIATION_NAME)},
                               {"ad_source", info.networkName},
                               {"ad_unit_name", info.adUnitIdentifier},
                               {"ad_format", info.adFormat},
                               {"value", info.revenue},
                               {"currency", std::string("USD")}},
                              info.revenue, "USD");
}

// adsManager is not registered here; it is handed over in code through SetManager.
void MediationAdsProvider::Describe(engine::ClassBuilder<MediationAdsProvider>& c) {
  c.Field("interUnitAdId", &MediationAdsProvider::interUnitAdId)
      .Field("rewardUnitAdId", &MediationAdsProvider::rewardUnitAdId)
      .Field("mediationSdkKey", &MediationAdsProvider::mediationSdkKey)
      .State("retryAttemptInter", &MediationAdsProvider::retryAttemptInter)
      .State("retryAttemptReward", &MediationAdsProvider::retryAttemptReward)
      .Method("ShowInterstitial", &MediationAdsProvider::ShowInterstitial)
      .Method("IsInterstitialLoaded", &MediationAdsProvider::IsInterstitialLoaded)
      .Method("IsRewardedVideoAvailable", &MediationAdsProvider::IsRewardedVideoAvailable);
}
