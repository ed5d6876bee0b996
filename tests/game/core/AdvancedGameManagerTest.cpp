#include "game/core/GameData.h"
#include "tests/game/hud/HudFixture.h"

using namespace engine;

namespace {
class Economy : public HudFixture {
 protected:
  // Created in the constructor, so GameData is there before a test builds its scene.
  Economy() { world.CreateObject("GameData").AddComponent<GameData>(); }
  std::string Shown(const Ref<Text>& text) { return text ? text->GetText() : "<none>"; }
};
}  // namespace

TEST_F(Economy, AFreshStoreShowsTheStartingAmountsAndStoresThem) {
  BuildScene();
  EXPECT_EQ(Shown(canvas->moneyCounters->Text_Money), "0");
  EXPECT_EQ(Shown(canvas->moneyCounters->Text_Energy), "20");
  EXPECT_EQ(Store().GetInt("Money", -1), 0);
  EXPECT_EQ(Store().GetInt("Energy", -1), 20);
}

TEST_F(Economy, AnExpenseNeverLeavesLessThanNothingButShowsTheWholeAmount) {
  Store().SetInt("Money", 30);
  Store().SetInt("Energy", 1);
  BuildScene();
  manager->Spend(50);
  EXPECT_EQ(Store().GetInt("Money"), 0);
  EXPECT_EQ(Shown(canvas->moneyCounters->Text_SpendGetNotification), "-50");
  EXPECT_TRUE(canvas->moneyCounters->Panel_SpendGetNotification->ActiveSelf());
  manager->SpendEnergy(3);
  EXPECT_EQ(Store().GetInt("Energy"), 0);
  EXPECT_EQ(Shown(canvas->moneyCounters->Text_SpendEnergyNotification), "-3");
  EXPECT_EQ(Shown(canvas->moneyCounters->Text_Energy), "0");
}

TEST_F(Economy, IncomeIsStoredShownAndCountedTowardsTheTotal) {
  Store().SetInt("Money", 10);
  BuildScene();
  manager->Get(CollactableType::Money, 200);
  EXPECT_EQ(Store().GetInt("Money"), 210);
  EXPECT_EQ(Shown(canvas->moneyCounters->Text_Money), "210");
  EXPECT_EQ(Shown(canvas->moneyCounters->Text_SpendGetNotification), "+200");
  EXPECT_EQ(Store().GetInt("money_total_count"), 200);
  // Any type but money pays energy.
  manager->Get(static_cast<CollactableType>(5), 2);
  EXPECT_EQ(Store().GetInt("Energy"), 22);
  EXPECT_EQ(Store().GetInt("money_total_count"), 200);
}

TEST_F(Economy, ThePointerFollowsTheControllerTypeAtStart) {
  BuildScene(ControllerType::Mobile);
  EXPECT_TRUE(Input::CursorVisible());
  EXPECT_EQ(Input::LockState(), CursorLockMode::Confined);
  // Clears the pointer state left by the first scene, so the second result is due to the PC
  // setting alone.
  Input::Reset();
  BuildScene(ControllerType::PC);
  EXPECT_FALSE(Input::CursorVisible());
  EXPECT_EQ(Input::LockState(), CursorLockMode::Locked);
}

TEST_F(Economy, HugeIncomeDoesNotWrapTheBalance) {
  Store().SetInt("Money", 2147483000);
  BuildScene();
  manager->Get(CollactableType::Money, 1000);
  // 2147483000 + 1000 is 353 more than an int can hold, so the balance stops at the largest int.
  EXPECT_EQ(Store().GetInt("Money"), 2147483647);
}
