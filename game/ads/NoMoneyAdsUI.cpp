/*
 * Opens, fills and closes the money offer panel and passes the watch button on to AdsManager. As
 * the amount is recomputed from GameData on each call and not kept, the label is only right for
 * the moment ShowPanel ran.
 */
#include "game/ads/NoMoneyAdsUI.h"

#include <string>

#include "engine/core/Log.h"
#include "game/ads/AdsManager.h"
#include "game/ads/OfferAmount.h"
#include "game/core/Constants.h"
#include "game/core/GameData.h"
#include "game/services/AnalyticManager.h"

// With a base of 1000, one video watched and 25 minutes played, the steps are 1 + 1 + 2 = 4 and
// the label reads $4000. Without GameData the offer is the base amount.
int NoMoneyAdsUI::GetCurrentMoneyReward() const {
  const GameData* data = GameData::InstanceFor("NoMoneyAdsUI.GetCurrentMoneyReward");
  if (!data) return OfferAmount(baseMoneyReward, 0, 0);
  return OfferAmount(baseMoneyReward, data->GetAdsMoneyRewardViewCount(), data->GetPlayTimeMinute());
}

void NoMoneyAdsUI::ShowPanel() {
  SendAnalyticsEvent("show_no_money_ads_panel", "NoMoneyAdsUI.ShowPanel");
  // A missing label is logged but does not stop the panel from opening, so the offer can still be
  // taken.
  if (engine::Text* count = moneyCountText.Get()) {
    count->text = "$" + std::to_string(GetCurrentMoneyReward());
  } else {
    engine::Log::Error("NoMoneyAdsUI on '", Name(), "': no moneyCountText for the amount");
  }
  SetPanelShown(true, "ShowPanel");
}

void NoMoneyAdsUI::HidePanel() {
  SetPanelShown(false, "HidePanel");
  SendAnalyticsEvent("close_no_money_ads_panel", "NoMoneyAdsUI.HidePanel");
}

// Closes without the analytics event that HidePanel sends, which keeps this way of closing apart
// from the other in the figures.
void NoMoneyAdsUI::HidePanelAfterAds() { SetPanelShown(false, "HidePanelAfterAds"); }

// The reward id is all that tells AdsManager which offer was taken; the amount is not passed.
void NoMoneyAdsUI::ShowAdsForMoneyBonus() {
  if (AdsManager* ads = AdsManager::InstanceFor("NoMoneyAdsUI.ShowAdsForMoneyBonus"))
    ads->AdsGetReward(Constants::ADS_ID_REWARD_MONEY);
}

void NoMoneyAdsUI::SetPanelShown(bool shown, const char* step) {
  if (engine::SceneObject* panel = uiPanel.Get()) {
    panel->SetActive(shown);
  } else {
    engine::Log::Error("NoMoneyAdsUI on '", Name(), "': no uiPanel; ", step, " skipped");
  }
}

void NoMoneyAdsUI::Describe(engine::ClassBuilder<NoMoneyAdsUI>& c) {
  c.Field("moneyCountText", &NoMoneyAdsUI::moneyCountText)
      .Field("uiPanel", &NoMoneyAdsUI::uiPanel)
      .Field("baseMoneyReward", &NoMoneyAdsUI::baseMoneyReward)
      .Method("ShowPanel", &NoMoneyAdsUI::ShowPanel)
      .Method("GetCurrentMoneyReward", &NoMoneyAdsUI::GetCurrentMoneyReward)
      .Method("HidePanel", &NoMoneyAdsUI::HidePanel)
      .Method("HidePanelAfterAds", &NoMoneyAdsUI::HidePanelAfterAds)
      .Method("ShowAdsForMoneyBonus", &NoMoneyAdsUI::ShowAdsForMoneyBonus);
}
