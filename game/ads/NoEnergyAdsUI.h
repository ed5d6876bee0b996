// NoEnergyAdsUI: the offer that opens when a console game needs more energy than
// the player has, and pays energy for a rewarded video (through AdsManager). The
// amount grows with the energy videos watched and with the minutes played.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/ui/Text.h"
#include "game/core/SceneSingleton.h"

class NoEnergyAdsUI : public SceneSingleton<NoEnergyAdsUI> {
 public:
  // Wired to its scene's HUD: the next scene brings its own.
  static constexpr bool KEPT_ACROSS_LOADS = false;

  engine::Ref<engine::Text> energyCountText;
  engine::Ref<engine::SceneObject> uiPanel;
  int baseEnergyReward = 10;

  void ShowPanel();
  int GetCurrentEnergyReward() const;
  void HidePanel();
  void HidePanelAfterAds();
  void ShowAdsForMoneyBonus();  // the watch button

  static void Describe(engine::ClassBuilder<NoEnergyAdsUI>& c);

 private:
  void SetPanelShown(bool shown, const char* step);
};
