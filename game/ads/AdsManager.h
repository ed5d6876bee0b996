// AdsManager: decides when a timed interstitial is due and what a finished
// rewarded video pays; reaches the ad network only through its provider.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "game/ads/IAdsProvider.h"
#include "game/core/ItemEnums.h"
#include "game/core/SingletonWithDestroy.h"

// A single id holds the reward request, so only one can be pending at a time. The period, offset
// and wait are measured on the same game clock as lastShowTime.
class AdsManager : public SingletonWithDestroy<AdsManager> {
 public:
  static constexpr const char* NOT_AVAILABLE_WARNING = "Video Ads is not available now. Please try again later.";

  float adPeriod = 180;
  // Set in Awake; null if none was found.
  IAdsProvider* AdsProvider = nullptr;
  // Gates the timed ads in Update; the forced shows ask AppSettings instead.
  bool isAdsEnabled = true;
  bool isShowInterOnTime = false;
  float firstRunAdsPeriodOffset = 0;
  float waitPeriodAfterFailedLoadInterstitial = 60;
  // The moment the period is counted from. It can lie ahead of the present after Start, or behind
  // it after a failed attempt, without an ad having been shown then.
  float lastShowTime = 0;

  void ShowInterstitial();
  void ShowInterstitialForce();
  void ShowInterstitialForceWithTimeInterval();
  void AdsGetReward(int _id);
  void OnRewardedAdReceivedRewardEvent();
  void CanShowBanner();
  bool IsRewardedAvailable();
  void InitRemoteConfigValues();
  // The id of the latest request, or 0 once its reward has been handled.
  int RewardPurpose() const { return _idRewardButton; }

  void Awake() override;
  void Start() override;
  void Update() override;

  static void Describe(engine::ClassBuilder<AdsManager>& c);

 private:
  void ShowNow();
  void Pay(CollactableType type, int amount);
  int _idRewardButton = 0;
  int _internetConnection = 0;
};
