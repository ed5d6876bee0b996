#include "game/services/AchievementsController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameData.h"
#include "game/services/AchievementItemUI.h"
#include "game/services/AnalyticManager.h"

// The saved flag wins over the item's described one, in either direction.
void AchievementItem::Start() {
  if (GameData* data = GameData::InstanceFor("AchievementItem '" + Name() + "'"))
    _isCompleted = data->IsAchievementCompleted(_externalID);
}

void AchievementsController::Awake() {
  DefineInstance();
  GameData::OnMoneyTotalCounted.Subscribe(this, [this](int total) {
    if (Instance() == this) CountMoneyTotal(total);
  });
}

void AchievementsController::CountMoneyTotal(int total) {
  if (total < 5000) return;
  UnlockSingleAchievement(CoinsCollectorI);
  if (total < 10000) return;
  UnlockSingleAchievement(CoinsCollectorII);
  if (total >= 30000) UnlockSingleAchievement(CoinsCollectorIII);
}

// Does nothing when GameData is missing or the id is already completed, so callers may repeat it
// freely. The local update does not wait for the service's answer: a failed report still leaves
// the achievement done in the game.
void AchievementsController::UnlockSingleAchievement(const std::string& id) {
  GameData* data = GameData::InstanceFor("AchievementsController.UnlockSingleAchievement");
  if (!data) return;
  if (data->IsAchievementCompleted(id)) return;
  ReportProgress(id, 100.0);
  UpdateLocal(id);
}

// Saving happens only through a matching item, so an id that no entry carries is not recorded
// here. The loop does not stop at the first match; entries sharing an id are all marked.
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

void AchievementsController::ShowUI() {
  ClearParentView();
  int count = 0;
  for (engine::Ref<AchievementItem>& ref : _achievementItems) {
    const AchievementItem* item = ref.Get();
    if (!item) {
      engine::Log::Error("AchievementsController on '", Name(), "': an entry of _achievementItems is missing");
      continue;
    }
    CreateGridLootItem(*item);
    if (item->IsCompleted()) ++count;
  }
  if (engine::Text* subtitle = subtitleText.Get()) {
    // The total is the length of the list, missing entries included: 12 entries with one missing
    // and 3 done read (3/12) above 11 rows.
    subtitle->text = "(" + std::to_string(count) + "/" + std::to_string(_achievementItems.size()) + ")";
  } else {
    engine::Log::Error("AchievementsController on '", Name(), "': no subtitleText for the done count");
  }
  SendAnalyticsEvent("show_achievements_ui", "AchievementsController.ShowUI");
}

void AchievementsController::ClearParentView() {
  engine::SceneObject* grid = achievementItemGrid.Get();
  if (!grid) return;
  // The number of children is taken before the new rows join them; CreateGridLootItem needs
  // exactly this count of leaving rows.
  const std::vector<engine::Transform*> rows = grid->GetTransform().Children();
  for (engine::Transform* row : rows) GetWorld().Destroy(&row->Object());
  _rowsBeingRemoved = static_cast<int>(rows.size());  // they go at the end of the frame
}

void AchievementsController::CreateGridLootItem(const AchievementItem& item) {
  engine::SceneObject* grid = achievementItemGrid.Get();
  if (!grid) {
    engine::Log::Error("AchievementsController on '", Name(), "': no achievementItemGrid; the row of '",
                       item.ExternalID(), "' is skipped");
    return;
  }
  // The row becomes a child of the grid at once, so the child count used for its place below
  // already includes it.
  engine::SceneObject* row = GetWorld().Instantiate(achievementItemTemplate, grid);
  AchievementItemUI* ui = row ? row->GetComponentInChildren<AchievementItemUI>(true) : nullptr;
  if (!ui) {
    engine::Log::Error("AchievementsController on '", Name(), "': the row template '", achievementItemTemplate.path,
                       "' gives no AchievementItemUI");
    return;
  }
  ui->UpdateData(item);
  // Rows stack down the grid: the engine's interface has no layout groups.
  if (engine::UiRect* rect = row->GetComponent<engine::UiRect>()) {
    // With 5 old rows still leaving, the first new row makes 6 children and gets 6 - 1 - 5 = 0,
    // the next gets 1. Without the subtraction the new rows would start five places too low.
    const int index = static_cast<int>(grid->GetTransform().Children().size()) - 1 - _rowsBeingRemoved;
    // Negative because rows go downwards: index 2 with a height of 100 lies at -2 * (100 +
    // ROW_GAP). This assumes rows of equal height.
    rect->anchoredPosition.y = -static_cast<float>(index) * (rect->sizeDelta.y + ROW_GAP);
  }
}

void AchievementsController::ReportProgress(const std::string& id, double percent) {
  // Records the attempt before the result is known, so failed reports are listed as well.
  _reported.push_back(id);
  // The callback captures id by value, as the caller's string may be gone by the time the service
  // answers.
  _service.ReportProgress(id, percent, [id](bool success) {
    if (success) {
      engine::Log::Info("Unlock achievement ", id);
    } else {
      engine::Log::Info("Failed unlock achievement ", id);
    }
  });
}

void AchievementsController::Describe(engine::ClassBuilder<AchievementsController>& c) {
  c.Field("_achievementItems", &AchievementsController::_achievementItems)
      .State("_reported", &AchievementsController::_reported)
      .Method("UnlockSingleAchievement", &AchievementsController::UnlockSingleAchievement)
      .Field("achievementItemGrid", &AchievementsController::achievementItemGrid)
      .Field("achievementItemTemplate", &AchievementsController::achievementItemTemplate)
      .Field("subtitleText", &AchievementsController::subtitleText)
      .Method("UpdateLocal", &AchievementsController::UpdateLocal)
      .Method("ShowUI", &AchievementsController::ShowUI)
      .Method("ClearParentView", &AchievementsController::ClearParentView);
}
