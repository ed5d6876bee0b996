/*
 * Times interstitial ads and pays for finished rewarded videos. Update asks on each call whether a
 * timed ad is due, and two forced entry points show one on request; all three paths end in
 * ShowNow, which restarts the period, stops the world clock and calls the provider. A rewarded
 * video takes two steps: AdsGetReward stores what the reward is for, and
 * OnRewardedAdReceivedRewardEvent later reads that id, pays and clears it. The timing values start
 * at their defaults and are replaced when the remote settings report in.
 */
#include "game/ads/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/NoEnergyAdsUI.h"
#include "game/ads/NoMoneyAdsUI.h"
#include "game/ads/RewardHintManager.h"
#include "game/core/AdvancedGameManager.h"
#include "game/core/AppSettings.h"
#include "game/core/Constants.h"
#include "game/core/GameData.h"
#include "game/core/PlayerNotices.h"
#include "game/services/AnalyticManager.h"
#include "game/services/RemoteConfig.h"
#include "game/services/RemoteSettings.h"

namespace {
// In float, to match lastShowTime and the periods it is compared with.
float GameTime() { return static_cast<float>(engine::Time::GameTime()); }
}  // namespace

void AdsManager::Awake() {
  DefineInstance();
  // Stays null when no provider is found, so the methods that use it, apart from ShowNow, test it
  // first.
  AdsProvider = Object().GetComponentInChildren<IAdsProvider>(true);
  if (AdsProvider) {
    AdsProvider->SetManager(this);
  } else {
    engine::Log::Error("AdsManager on '", Name(), "': no ads provider on it or below; no ad is shown");
  }
}

void AdsManager::Start() {
  RemoteSettings::Instance().onInitialize.Subscribe(this, [this] { InitRemoteConfigValues(); });
  // The offset is read once, here; a value that arrives later changes the field but not the time
  // already set. With a period of 180 and an offset of 30, a start at time 10 sets 40, so the
  // first timed ad is due after 220.
  lastShowTime = GameTime() + firstRunAdsPeriodOffset;
}

void AdsManager::Update() {
  if (isAdsEnabled) ShowInterstitial();
}

// Replaces the tuning fields but leaves lastShowTime alone, so a shorter period can make an ad due
// at the next check.
void AdsManager::InitRemoteConfigValues() {
  const RemoteConfig& config = RemoteConfig::Instance();
  adPeriod = static_cast<float>(config.GetLong("config_ads_period"));
  engine::Log::Info("Ad Period From RC - ", config.GetLong("config_ads_period"));
  firstRunAdsPeriodOffset = static_cast<float>(config.GetLong("config_first_run_ads_period_offset"));
  engine::Log::Info("firstRunAdsPeriodOffset From RC - ", config.GetLong("config_first_run_ads_period_offset"));
  waitPeriodAfterFailedLoadInterstitial =
      static_cast<float>(config.GetLong("config_wait_period_after_failed_load_interstitial"));
  isAdsEnabled = config.GetBool("config_ads_enabled");
  engine::Log::Info("isAdsEnabled From RC - ", isAdsEnabled ? "True" : "False");
  isShowInterOnTime = config.GetBool("config_show_inter_on_time");
  engine::Log::Info("isShowInterOnTime From RC - ", isShowInterOnTime ? "True" : "False");
}

// The caller must have tested AdsProvider, which is used here without a check. The time is noted
// and the clock stopped before the provider is called; starting the clock again is not done in
// this class.
void AdsManager::ShowNow() {
  lastShowTime = GameTime();
  GetWorld().GetTime().timeScale = 0;
  AdsProvider->ShowInterstitial();
}

void AdsManager::ShowInterstitial() {
  if (!isShowInterOnTime || !AdsProvider) return;
  // The comparison is strict, so an ad is not yet due at exactly adPeriod. In this negated form a
  // NaN on either side also means no ad.
  if (!(GameTime() - lastShowTime > adPeriod)) return;
  if (AdsProvider->IsInterstitialLoaded()) {
    ShowNow();
  } else {
    // Backdates the last show so that the next try comes after adPeriod less this value: with the
    // defaults of 180 and 60, about 120 seconds later. A larger value brings the retry sooner.
    // Without this line the check would repeat on each Update.
    lastShowTime = GameTime() - waitPeriodAfterFailedLoadInterstitial;
    engine::Log::Info("Interstitial not loaded");
  }
}

// Ignores the period and isShowInterOnTime, and reads the enabled flag of AppSettings, not this
// class's field of the same name.
void AdsManager::ShowInterstitialForce() {
  if (AppSettings::Instance().isAdsEnabled && AdsProvider && AdsProvider->IsInterstitialLoaded()) ShowNow();
}

// Adds the period check to the forced show. When no ad is loaded lastShowTime stays as it is, so
// the next call may try again at once, unlike in ShowInterstitial.
void AdsManager::ShowInterstitialForceWithTimeInterval() {
  if (AppSettings::Instance().isAdsEnabled && AdsProvider && GameTime() - lastShowTime > adPeriod &&
      AdsProvider->IsInterstitialLoaded())
    ShowNow();
}

void AdsManager::AdsGetReward(int _id) {
  // Stored before the provider is asked because the reward event carries no id. It is kept even
  // when no video is available, and the next request overwrites it.
  _idRewardButton = _id;
  if (AdsProvider && AdsProvider->IsRewardedVideoAvailable()) {
    AdsProvider->ShowRewardedVideo("Default_Rewarded");
  } else if (!PlayerNotices::Warn(NOT_AVAILABLE_WARNING)) {
    engine::Log::Error("AdsManager.AdsGetReward: no HUD in this scene for the warning '", NOT_AVAILABLE_WARNING, "'");
  }
}

void AdsManager::OnRewardedAdReceivedRewardEvent() {
  // A local copy, so the branches and the analytics name agree even if a call in between changes
  // the field. An id that matches no branch pays nothing but is still reported.
  const int purpose = _idRewardButton;
  // The count grows first, so the amount paid is one base amount above the one shown.
  if (purpose == Constants::ADS_ID_REWARD_ENERGY) {
    if (GameData* data = GameData::InstanceFor("AdsManager.OnRewardedAdReceivedRewardEvent"))
      data->IncAdsEnergyRewardViewCount();
    NoEnergyAdsUI& offer = NoEnergyAdsUI::Instance();
    Pay(CollactableType::Energy, offer.GetCurrentEnergyReward());
    offer.HidePanelAfterAds();
  } else if (purpose == Constants::ADS_ID_REWARD_MONEY) {
    if (GameData* data = GameData::InstanceFor("AdsManager.OnRewardedAdReceivedRewardEvent"))
      data->IncAdsMoneyRewardViewCount();
    NoMoneyAdsUI& offer = NoMoneyAdsUI::Instance();
    Pay(CollactableType::Money, offer.GetCurrentMoneyReward());
    offer.HidePanelAfterAds();
  } else if (purpose == Constants::REWARD_BUTTON_ID_FIND_BATTERY) {
    RewardHintManager::Instance().ShowMarker();
  }
  SendAnalyticsEvent("rewarded_get_id_" + std::to_string(purpose), "AdsManager");
  _idRewardButton = 0;
}

// Without a game manager the amount is dropped with a log entry, and the caller still hides the
// offer panel.
void AdsManager::Pay(CollactableType type, int amount) {
  if (AdvancedGameManager* economy = AdvancedGameManager::Instance.Get()) {
    economy->Get(type, amount);
  } else {
    engine::Log::Error("AdsManager on '", Name(), "': no AdvancedGameManager in the scene; the reward of ", amount,
                       " is not paid");
  }
}

void AdsManager::CanShowBanner() {
  if (AdsProvider) AdsProvider->SetCanShowBanner(true);
}

bool AdsManager::IsRewardedAvailable() { return AdsProvider && AdsProvider->IsRewardedVideoAvailable(); }

// Tuning values are listed as Field and running values as State. The provider pointer is left out,
// as Awake looks it up. The strings are separate from the member names, so a rename in C++ does
// not reach them.
void AdsManager::Describe(engine::ClassBuilder<AdsManager>& c) {
  c.Field("adPeriod", &AdsManager::adPeriod)
      .Field("isAdsEnabled", &AdsManager::isAdsEnabled)
      .Field("isShowInterOnTime", &AdsManager::isShowInterOnTime)
      .Field("firstRunAdsPeriodOffset", &AdsManager::firstRunAdsPeriodOffset)
      .Field("waitPeriodAfterFailedLoadInterstitial", &AdsManager::waitPeriodAfterFailedLoadInterstitial)
      .State("lastShowTime", &AdsManager::lastShowTime)
      .State("_idRewardButton", &AdsManager::_idRewardButton)
      .State("_internetConnection", &AdsManager::_internetConnection)
      .Method("ShowInterstitialForce", &AdsManager::ShowInterstitialForce)
      .Method("ShowInterstitialForceWithTimeInterval", &AdsManager::ShowInterstitialForceWithTimeInterval)
      .Method("AdsGetReward", &AdsManager::AdsGetReward)
      .Method("OnRewardedAdReceivedRewardEvent", &AdsManager::OnRewardedAdReceivedRewardEvent)
      .Method("IsRewardedAvailable", &AdsManager::IsRewardedAvailable)
      .Method("InitRemoteConfigValues", &AdsManager::InitRemoteConfigValues);
}
