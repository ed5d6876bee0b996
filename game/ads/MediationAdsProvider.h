// MediationAdsProvider: keeps one interstitial and one rewarded video loaded from
// the ad network, retries failed loads with a growing delay (game time), restores
// the time scale once an ad is on screen, and reports each ad's revenue.
#pragma once

#include <memory>
#include <string>

#include "engine/core/ClassRegistry.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/ads/IAdsProvider.h"

class MediationAdsProvider : public engine::Component, public IAdsProvider {
 public:
  static constexpr const char* MEDIATION_NAME = "HouseMediation";

  std::string interUnitAdId;
  std::string rewardUnitAdId;
  std::string mediationSdkKey;
  AdsManager* adsManager = nullptr;
  int retryAttemptInter = 0;
  int retryAttemptReward = 0;

  MediationAdsProvider();
  ~MediationAdsProvider() override;

  void ShowInterstitial() override;
  void ShowRewardedVideo(const std::string& placement) override;
  bool IsInterstitialLoaded() override;
  bool IsRewardedVideoAvailable() override;
  void SetManager(AdsManager* manager) override { adsManager = manager; }
  void SetCanShowBanner(bool) override {}

  // Seconds before the next try after `attempt` failed loads in a row.
  static double RetryDelay(int attempt);
  HouseAdNetwork* Network() { return _network.get(); }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Describe(engine::ClassBuilder<MediationAdsProvider>& c);

 private:
  void SetUpInterstitials();
  void SetUpRewarded();
  void LoadInterstitial();
  void LoadRewarded();
  void ReportRevenue(const AdInfo& info);
  void SetTimeScale(double scale);

  std::unique_ptr<HouseAdNetwork> _network;
  double _interRetryAt = -1;  // game time of a pending delayed load, or -1
  double _rewardRetryAt = -1;
};
