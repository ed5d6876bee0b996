// AchievementsController: unlocks each achievement once, telling the achievements
// service and keeping a local record so it is never reported again, and fills the
// achievements window.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/ui/Text.h"
#include "game/core/SingletonWithDestroy.h"
#include "game/services/AchievementItem.h"
#include "game/services/LocalAchievementsService.h"

class AchievementsController : public SingletonWithDestroy<AchievementsController> {
 public:
  static constexpr float ROW_GAP = 6;  // reference pixels between the window's rows
  // Game-services identifiers (configuration of the game's account).
  static inline const std::string FirstQuestPassed = "achievement_first_quest";
  static inline const std::string ComeBackHome = "achievement_home_sweet_home";
  static inline const std::string ExploreHome = "achievement_explore_your_room";
  static inline const std::string PlayTamagotchi = "achievement_play_tamagotchi";
  static inline const std::string DarkSide = "achievement_the_dark_side";
  static inline const std::string FirstNight = "achievement_first_night";
  static inline const std::string MiniGames = "achievement_minigames_fan";
  static inline const std::string Survivor = "achievement_survivor";
  static inline const std::string CoinsCollectorI = "achievement_coins_collector_i";
  static inline const std::string CoinsCollectorII = "achievement_coins_collector_ii";
  static inline const std::string CoinsCollectorIII = "achievement_coins_collector_iii";

  std::vector<engine::Ref<AchievementItem>> _achievementItems;
  engine::Ref<engine::SceneObject> achievementItemGrid;
  engine::TemplateRef achievementItemTemplate;
  engine::Ref<engine::Text> subtitleText;

  void Awake() override;

  void UnlockSingleAchievement(const std::string& id);
  // The coin collectors, unlocked as the running money total passes their thresholds.
  void CountMoneyTotal(int total);
  void UpdateLocal(const std::string& externalId);
  void ShowUI();
  void ClearParentView();
  void CreateGridLootItem(const AchievementItem& item);

  // Every report made to the platform service since launch, in order.
  const std::vector<std::string>& ReportedAchievements() const { return _reported; }

  static void Describe(engine::ClassBuilder<AchievementsController>& c);

 private:
  void ReportProgress(const std::string& id, double percent);
  std::vector<std::string> _reported;
  LocalAchievementsService _service;
  int _rowsBeingRemoved = 0;
};
