// NoMoneyAdsUI: the offer that opens when a console game needs more money than
// the player has, and pays money for a rewarded video (through AdsManager). The
// amount grows with the money videos watched and with the minutes played.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/ui/Text.h"
#include "game/core/SceneSingleton.h"

class NoMoneyAdsUI : public SceneSingleton<NoMoneyAdsUI> {
 public:
  // Wired to its scene's HUD: the next scene brings its own.
  static constexpr bool KEPT_ACROSS_LOADS = false;

  engine::Ref<engine::Text> moneyCountText;
  engine::Ref<engine::SceneObject> uiPanel;
  int baseMoneyReward = 1000;

  void ShowPanel();
  int GetCurrentMoneyReward() const;
  void HidePanel();
  void HidePanelAfterAds();
  void ShowAdsForMoneyBonus();  // the watch button

  static void Describe(engine::ClassBuilder<NoMoneyAdsUI>& c);

 private:
  void SetPanelShown(bool shown, const char* step);
};
