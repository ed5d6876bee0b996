// Achievements over the real services template: an unlock reported once and kept
// in the store, and the window listing every achievement with its done count.
#include <set>

#include "engine/ui/UiRect.h"
#include "game/services/AchievementItemUI.h"
#include "game/services/AchievementsController.h"
#include "game/services/AnalyticManager.h"
#include "game/services/LocalAchievementsService.h"
#include "tests/game/GameFixture.h"

using namespace engine;

namespace {

class AchievementsTest : public GameFixture {
 protected:
  // A failed ASSERT leaves only this helper, not the test that called it. The stored flags a test
  // relies on are written before the call.
  void Launch() {
    ASSERT_NE(world.Instantiate(TemplateRef{"Services"}), nullptr);
    Frames(2);
    controller = AchievementsController::Instance();
    ASSERT_NE(controller, nullptr);
  }
  // Children of the grid without an AchievementItemUI are skipped, so the size counts real rows.
  // The pointers belong to the current build of the window; ask again after another ShowUI.
  std::vector<AchievementItemUI*> Rows() {
    std::vector<AchievementItemUI*> rows;
    for (Transform* row : controller->achievementItemGrid->GetTransform().Children())
      if (AchievementItemUI* ui = row->Object().GetComponent<AchievementItemUI>()) rows.push_back(ui);
    return rows;
  }
  AchievementsController* controller = nullptr;
};

}  // namespace

TEST_F(AchievementsTest, AnUnlockIsReportedOnceAndKeptForLaterLaunches) {
  Launch();
  // Capturing starts after the launch, so the count below covers the unlock calls alone.
  LogCapture log;
  controller->UnlockSingleAchievement(AchievementsController::FirstNight);
  // No frame runs between the two calls, so the first must already have left the mark that stops
  // the second.
  controller->UnlockSingleAchievement(AchievementsController::FirstNight);
  Frames(2);
  EXPECT_EQ(controller->ReportedAchievements(), std::vector<std::string>{AchievementsController::FirstNight});
  EXPECT_EQ(log.Count("Unlock achievement achievement_first_night"), 1);
  EXPECT_EQ(Store().GetInt(AchievementsController::FirstNight), 1);
  EXPECT_EQ(LocalAchievementsService::Progress(AchievementsController::FirstNight), 100);

  // An identifier no item carries is reported but not recorded, so it is reported again.
  controller->UnlockSingleAchievement("achievement_unknown");
  controller->UnlockSingleAchievement("achievement_unknown");
  // One report for the first night plus two for the unknown identifier make three.
  EXPECT_EQ(controller->ReportedAchievements().size(), 3u);
}

TEST_F(AchievementsTest, TheWindowListsElevenWithTheDoneCount) {
  for (const std::string& id : {AchievementsController::FirstQuestPassed, AchievementsController::ComeBackHome,
                                AchievementsController::Survivor, AchievementsController::CoinsCollectorIII})
    Store().SetInt(id, 1);
  Launch();
  controller->ShowUI();
  Frames(1);
  controller->ShowUI();  // rebuilt from scratch at every opening
  Frames(1);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 11u);
  int ticked = 0;
  std::set<float> heights;
  for (AchievementItemUI* row : rows) {
    ticked += row->isCompleted->IsOn();
    EXPECT_EQ(row->tickMark->ActiveSelf(), row->isCompleted->IsOn());
    ASSERT_TRUE(row->icon) << "every row has its icon";
    EXPECT_FALSE(row->icon->sprite.empty());
    EXPECT_FLOAT_EQ(row->icon->color.a, row->isCompleted->IsOn() ? 1 : AchievementItemUI::TO_DO_OPACITY)
        << "bright when done, dimmed while still to do";
    EXPECT_FALSE(row->title->text.empty());
    heights.insert(row->GetComponent<UiRect>()->anchoredPosition.y);
  }
  EXPECT_EQ(ticked, 4);
  EXPECT_EQ(heights.size(), 11u) << "each row has its own place";
  EXPECT_EQ(controller->subtitleText->text, "(4/11)");
  const auto& sent = AnalyticManager::Instance()->SentEvents();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "show_achievements_ui"), 2);
}
