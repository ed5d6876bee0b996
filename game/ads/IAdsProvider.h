// The ad mediation service as the ads manager sees it.
#pragma once

#include <string>

class AdsManager;

class IAdsProvider {
 public:
  virtual ~IAdsProvider() = default;
  virtual void ShowInterstitial() = 0;
  virtual void ShowRewardedVideo(const std::string& placement) = 0;
  virtual bool IsInterstitialLoaded() = 0;
  virtual bool IsRewardedVideoAvailable() = 0;
  virtual void SetManager(AdsManager* adsManager) = 0;
  virtual void SetCanShowBanner(bool value) = 0;
};
