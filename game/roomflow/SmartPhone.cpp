#include "game/roomflow/SmartPhone.h"

#include "engine/core/SettingsStore.h"
#include "engine/core/World.h"
#include "game/core/GameData.h"
#include "game/services/AchievementsController.h"
#include "game/services/AnalyticManager.h"

void SmartPhone::Describe(engine::ClassBuilder<SmartPhone>& c) { c.Method("StartPlay", &SmartPhone::StartPlay); }

// Coming home the first time is an achievement; coming back later is not.
void SmartPhone::Start() {
  if (AnalyticManager* analytics = AnalyticManager::InstanceFor("SmartPhone"))
    analytics->LogEvent("start_player_room_scene");
  GameData* data = GameData::InstanceFor("SmartPhone");
  if (!data || data->GetPlayerPassPlayerRoom()) return;
  if (AchievementsController* achievements = AchievementsController::InstanceFor("SmartPhone"))
    achievements->UnlockSingleAchievement(AchievementsController::ComeBackHome);
}

// The flag is what lets "continue" skip the room, so it is saved before the scene goes.
void SmartPhone::StartPlay() {
  if (GameData* data = GameData::InstanceFor("SmartPhone")) data->SetPlayerPassPlayerRoom(true);
  engine::SettingsStore::Main().Save();
  GetWorld().Scenes().LoadScene(MINI_HOUSE_SCENE);
}
