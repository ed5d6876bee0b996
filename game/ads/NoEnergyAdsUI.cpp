/*
 * Opens, fills and closes the energy offer panel and passes the watch button on to AdsManager. The
 * amount is not stored: GetCurrentEnergyReward works it out from GameData on each call, so a later
 * call can give more than the label showed when the panel opened.
 */
#include "game/ads/NoEnergyAdsUI.h"

#include <string>

#include "engine/core/Log.h"
#include "game/ads/AdsManager.h"
#include "game/ads/OfferAmount.h"
#include "game/core/Constants.h"
#include "game/core/GameData.h"
#include "game/services/AnalyticManager.h"

// With a base of 10, two videos watched and 15 minutes played, the steps are 1 + 2 + 1 = 4 and the
// offer is 40. Without GameData it falls back to the base amount.
int NoEnergyAdsUI::GetCurrentEnergyReward() const {
  const GameData* data = GameData::InstanceFor("NoEnergyAdsUI.GetCurrentEnergyReward");
  if (!data) return OfferAmount(baseEnergyReward, 0, 0);
  return OfferAmount(baseEnergyReward, data->GetAdsEnergyRewardViewCount(), data->GetPlayTimeMinute());
}

void NoEnergyAdsUI::ShowPanel() {
  SendAnalyticsEvent("show_no_energy_ads_panel", "NoEnergyAdsUI.ShowPanel");
  if (engine::Text* count = energyCountText.Get()) {
    count->text = std::to_string(GetCurrentEnergyReward());
  } else {
    engine::Log::Error("NoEnergyAdsUI on '", Name(), "': no energyCountText for the amount");
  }
  SetPanelShown(true, "ShowPanel");
}

void NoEnergyAdsUI::HidePanel() {
  SetPanelShown(false, "HidePanel");
  SendAnalyticsEvent("close_no_energy_ads_panel", "NoEnergyAdsUI.HidePanel");
}

// Unlike HidePanel it sends no close event, so that event does not count panels closed this way.
void NoEnergyAdsUI::HidePanelAfterAds() { SetPanelShown(false, "HidePanelAfterAds"); }

// Despite its name it asks for the energy reward. Describe registers the method under this name,
// so renaming it also changes the registered one.
void NoEnergyAdsUI::ShowAdsForMoneyBonus() {
  if (AdsManager* ads = AdsManager::InstanceFor("NoEnergyAdsUI.ShowAdsForMoneyBonus"))
    ads->AdsGetReward(Constants::ADS_ID_REWARD_ENERGY);
}

// The step only names the skipped call in the error message.
void NoEnergyAdsUI::SetPanelShown(bool shown, const char* step) {
  if (engine::SceneObject* panel = uiPanel.Get()) {
    panel->SetActive(shown);
  } else {
    engine::Log::Error("NoEnergyAdsUI on '", Name(), "': no uiPanel; ", step, " skipped");
  }
}

void NoEnergyAdsUI::Describe(engine::ClassBuilder<NoEnergyAdsUI>& c) {
  c.Field("energyCountText", &NoEnergyAdsUI::energyCountText)
      .Field("uiPanel", &NoEnergyAdsUI::uiPanel)
      .Field("baseEnergyReward", &NoEnergyAdsUI::baseEnergyReward)
      .Method("ShowPanel", &NoEnergyAdsUI::ShowPanel)
      .Method("GetCurrentEnergyReward", &NoEnergyAdsUI::GetCurrentEnergyReward)
      .Method("HidePanel", &NoEnergyAdsUI::HidePanel)
      .Method("HidePanelAfterAds", &NoEnergyAdsUI::HidePanelAfterAds)
      .Method("ShowAdsForMoneyBonus", &NoEnergyAdsUI::ShowAdsForMoneyBonus);
}
