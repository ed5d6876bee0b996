// The pause menu's achievements button in the player's room: it opens the
// services' window filled afresh, and the window goes when the game resumes.
#include "engine/ui/Text.h"
#include "game/hud/AchievementsButton.h"
#include "game/services/AchievementsController.h"
#include "tests/game/RoomSceneFixture.h"

using namespace engine;

using AchievementsButtonTest = RoomSceneFixture;

TEST_F(AchievementsButtonTest, OpensTheFilledWindowOverThePauseMenuAndClosesWithIt) {
  Store().SetInt(AchievementsController::FirstQuestPassed, 1);
  LoadRoom();
  AchievementsController* achievements = AchievementsController::Instance();
  ASSERT_NE(achievements, nullptr);
  SceneObject* grid = achievements->achievementItemGrid.Get();
  ASSERT_NE(grid, nullptr);
  SceneObject& window = grid->GetTransform().Parent()->Object();

  Tap(Key::Escape);
  ASSERT_TRUE(canvas->IsPaused());
  AchievementsButton* button = Hud("Pause/Achievements")->GetComponent<AchievementsButton>();
  ASSERT_NE(button, nullptr);
  button->Open();
  Frames(1);
  EXPECT_TRUE(window.ActiveInHierarchy());
  EXPECT_EQ(grid->GetTransform().Children().size(), 11u);
  EXPECT_EQ(achievements->subtitleText->GetText(), "(2/11)") << "the seeded one and the room's own welcome home";
  EXPECT_EQ(Sent("show_achievements_ui"), 1);

  Tap(Key::Escape);
  EXPECT_FALSE(canvas->IsPaused());
  EXPECT_FALSE(window.ActiveInHierarchy()) << "not left over the game with the pointer locked";
}
