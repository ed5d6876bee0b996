#include "game/services/AchievementsController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/GameData.h"

void AchievementItem::Start() {
  if (GameData* data = GameData::InstanceFor("AchievementItem '" + Name() + "'"))
    _isCompleted = data->IsAchievementCompleted(_externalID);
}

void AchievementsController::UnlockSingleAchievement(const std::string& id) {
  GameData* data = GameData::InstanceFor("AchievementsController.UnlockSingleAchievement");
  if (!data) return;
  if (data->IsAchievementCompleted(id)) return;
  ReportProgress(id, 100.0);
  UpdateLocal(id);
}

void AchievementsController::UpdateLocal(const std::string& externalId) {
  GameData* data = GameData::InstanceFor("AchievementsController.UpdateLocal");
  if (!data) return;
  for (engine::Ref<AchievementItem>& ref : _achievementItems) {
    AchievementItem* item = ref.Get();
    if (!item) {
      engine::Log::Error("AchievementsController on '", Name(), "': an entry of _achievementItems is missing");
      continue;
    }
    if (item->ExternalID() != externalId) continue;
    item->SetIsCompleted(true);
    data->SetIsAchievementCompleted(externalId, true);
  }
}

void AchievementsController::ReportProgress(const std::string& id, double) {
  // The local achievements service accepts every report; its answer comes back
  // on the main thread like the platform's would.
  _reported.push_back(id);
  engine::World::Current().Dispatch().Post([id] { engine::Log::Info("Unlock achievement ", id); });
}

void AchievementsController::Describe(engine::ClassBuilder<AchievementsController>& c) {
  c.Field("_achievementItems", &AchievementsController::_achievementItems)
      .State("_reported", &AchievementsController::_reported)
      .Method("UnlockSingleAchievement", &AchievementsController::UnlockSingleAchievement)
      .Method("UpdateLocal", &AchievementsController::UpdateLocal);
}
