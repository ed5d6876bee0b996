#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/minihouse/MiniHouseFixture.h"

namespace {

class MiniHouseTest : public MiniHouseFixture {
 protected:
  // Runs on to `moment` seconds of game time since the scene started.
  void At(double moment) { Seconds(moment - world.GetTime().gameTime); }
  bool Shown(const engine::SceneObject* object) const { return object->ActiveSelf(); }
};

// The whole first visit, each wait checked just before and just after its moment.
TEST_F(MiniHouseTest, AFirstVisitFollowsTheTimelineToRiloRoom) {
  Build();
  EXPECT_EQ(Sent("start_mini_house_scene"), 1);
  EXPECT_FALSE(Shown(shopPanel));
  EXPECT_FALSE(Shown(basket));

  At(1.9);
  EXPECT_EQ(Said(), "") << "the opening lines wait 2 s";
  At(2.1);
  EXPECT_EQ(Said(), "Hi!");
  At(3.1);
  EXPECT_EQ(Said(), "Help me") << "each line stays its duration";
  At(5.9);  // lines over at 4.5, the task asked for at 5.0, shown a second later
  EXPECT_FALSE(manager->IsTaskAssign(CLOTHES));
  At(6.1);
  EXPECT_TRUE(manager->IsTaskAssign(CLOTHES));

  RemoveClothes(5);  // 6.1
  EXPECT_TRUE(manager->IsTaskDone(CLOTHES));
  At(7.0);
  EXPECT_NE(Said(), "Thanks");
  At(7.2);
  EXPECT_EQ(Said(), "Thanks") << "1 s after the fifth piece";
  At(9.5);  // the line ends at 9.1; the second task comes 0.5 s later
  EXPECT_FALSE(Shown(&shopButton->Object()));
  EXPECT_EQ(reviews->requests, 0);
  At(9.7);
  EXPECT_TRUE(Shown(&shopButton->Object()));
  EXPECT_EQ(reviews->requests, 1) << "the review prompt comes with the second task";
  At(10.7);
  EXPECT_TRUE(manager->IsTaskAssign(BUY));

  At(11);
  house->BuySoupProducts();
  At(12.9);
  EXPECT_NE(Said(), "Soup time");
  At(13.1);
  EXPECT_EQ(Said(), "Soup time") << "2 s after the purchase";
  At(15.4);  // the line ends at 14, the slicing starts at 14.5 and serves a second later
  EXPECT_FALSE(Shown(cooking->miniGameScene.Get()));
  At(15.6);  // nothing to serve: the game is over at once
  EXPECT_TRUE(Shown(cooking->miniGameScene.Get()));
  EXPECT_TRUE(manager->IsTaskDone(COOK));
  const auto& unlocked = achievements->ReportedAchievements();
  EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), AchievementsController::PlayTamagotchi), unlocked.end());

  At(19.4);
  EXPECT_NE(Said(), "Yum");
  At(19.6);
  EXPECT_EQ(Said(), "Yum") << "4 s after the soup";
  At(22.9);  // the line ends at 22.5; the fall comes 0.5 s later
  EXPECT_NE(Store().GetInt("player_passed_tamagochi", 0), 1);
  EXPECT_EQ(world.Find("RiloRoomMarker"), nullptr);
  At(23.1);
  EXPECT_EQ(Store().GetInt("player_passed_tamagochi", 0), 1);
  EXPECT_EQ(Sent("start_rilo_room_scene"), 1);
  EXPECT_EQ(world.Scenes().ActiveSceneIndex(), MiniHouseGameManager::RILO_ROOM_SCENE);
  EXPECT_NE(world.Find("RiloRoomMarker"), nullptr);
}

TEST_F(MiniHouseTest, OnlyTheFifthRemovedPieceCompletesTheTask) {
  Build(6);
  for (int i = 0; i < 6; ++i) {
    house->RemoveTrashItem(clothes[static_cast<std::size_t>(i)]);
    Frames(1);
    EXPECT_EQ(manager->IsTaskDone(CLOTHES), i >= 4) << "after piece " << i + 1;
    EXPECT_EQ(world.Find("Cloth" + std::to_string(i)), nullptr) << "each piece goes, the sixth too";
  }
  EXPECT_EQ(house->removedItemCount, 6);
  Seconds(12);
  EXPECT_EQ(Sent("task_done_10"), 1);
  EXPECT_EQ(Sent("task_assign_11"), 1) << "the sixth piece starts no second round of lines";
  EXPECT_EQ(reviews->requests, 1);
}

class MiniHouseBuyTest : public MiniHouseTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(MiniHouseBuyTest, TheProductsAreBoughtWhateverTheBalance) {
  const auto [money, left] = GetParam();
  Store().SetInt("Money", money);
  Stored(CLOTHES, true, true);
  Stored(BUY, true, false);
  Build();
  shopPanel->SetActive(true);
  shopButton->ShowAndShake();
  house->BuySoupProducts();
  EXPECT_EQ(Store().GetInt("Money", -1), left);
  EXPECT_TRUE(manager->IsTaskDone(BUY));
  EXPECT_FALSE(Shown(shopPanel));
  EXPECT_TRUE(Shown(basket));
  EXPECT_FALSE(Shown(&shopButton->Object()));
  EXPECT_EQ(rilo->GetTransform().Position(), productsPlace->GetTransform().Position());
}

INSTANTIATE_TEST_SUITE_P(Balances, MiniHouseBuyTest,
                         testing::Values(std::pair{99, 0}, std::pair{100, 0}, std::pair{0, 0}, std::pair{250, 150}));

TEST_F(MiniHouseTest, ReenteringAfterTheClothesShowsNoneAndSaysNothing) {
  Stored(CLOTHES, true, true);
  Stored(BUY, true, false);
  engine::LogCapture log;
  Build();
  for (engine::SceneObject* piece : clothes) EXPECT_FALSE(Shown(piece));
  EXPECT_FALSE(log.Contains("Start Rilo Speeches"));
  EXPECT_TRUE(Shown(&shopButton->Object())) << "the purchase is still due";
  EXPECT_FALSE(Shown(basket));
  At(8);
  EXPECT_EQ(Said(), "");
}

TEST_F(MiniHouseTest, ReenteringWithTheClothesDueTheyAreAllBackAndFiveAreNeededAgain) {
  Stored(CLOTHES, true, false);
  Build();
  for (engine::SceneObject* piece : clothes) EXPECT_TRUE(Shown(piece));
  At(2.1);
  EXPECT_EQ(Said(), "Hi!");
  RemoveClothes(4);
  EXPECT_FALSE(manager->IsTaskDone(CLOTHES));
}

TEST_F(MiniHouseTest, ReenteringWithTheCookingDueReplaysThePurchaseLinesAndStartsTheSlicing) {
  Stored(CLOTHES, true, true);
  Stored(BUY, true, true);
  Stored(COOK, true, false);
  Build();
  EXPECT_TRUE(Shown(basket));
  EXPECT_FALSE(Shown(&shopButton->Object()));
  EXPECT_EQ(rilo->GetTransform().Position(), productsPlace->GetTransform().Position());
  At(2.1);
  EXPECT_EQ(Said(), "Soup time");
  At(4.4);  // the line ends at 3; the game starts at 3.5 and serves after 1 s
  EXPECT_FALSE(Shown(cooking->miniGameScene.Get()));
  At(4.6);
  EXPECT_TRUE(Shown(cooking->miniGameScene.Get()));
}

enum class NextStep { Shop, Slicing, RiloRoom };

struct LeftBetweenSteps {
  const char* left;
  std::vector<int> done;
  double before, after;  // game time just before and just after the next step shows
  NextStep next;
};

class MiniHouseResumeTest : public MiniHouseTest, public testing::WithParamInterface<LeftBetweenSteps> {
 protected:
  bool Shows(NextStep step) {
    switch (step) {
      case NextStep::Shop:
        return shopButton->Object().ActiveSelf() && reviews->requests == 1;
      case NextStep::Slicing:
        return cooking->miniGameScene->ActiveSelf();
      case NextStep::RiloRoom:
        return world.Find("RiloRoomMarker") != nullptr;
    }
    return false;
  }
};

// Left during Rilo's lines after a task, before the next one was assigned: the
// lines play again and the chain goes on, rather than waiting for ever.
TEST_P(MiniHouseResumeTest, AVisitLeftBetweenTwoStepsGoesOnFromThere) {
  for (int id : GetParam().done) Stored(id, true, true);
  Build();
  At(GetParam().before);
  EXPECT_FALSE(Shows(GetParam().next));
  At(GetParam().after);
  EXPECT_TRUE(Shows(GetParam().next));
}

INSTANTIATE_TEST_SUITE_P(
    Chain, MiniHouseResumeTest,
    testing::Values(
        LeftBetweenSteps{
            "AfterTheClothes", {10}, 3.4, 3.6, NextStep::Shop},  // 1 s, a 2 s line, 0.5 s
                                                                 // 2 s, a 1 s line, 0.5 s and the serving's second
        LeftBetweenSteps{"AfterThePurchase", {10, 11}, 4.4, 4.6, NextStep::Slicing},
        LeftBetweenSteps{"AfterTheSoup", {10, 11, 12}, 7.4, 7.6, NextStep::RiloRoom}),  // 4 s, 3 s, 0.5 s
    [](const testing::TestParamInfo<LeftBetweenSteps>& info) { return std::string(info.param.left); });

TEST_F(MiniHouseTest, AnEmptyListWaitsItsDelayAndAnUnknownStepIsLoggedAndSkipped) {
  Stored(CLOTHES, true, true);
  Build();
  house->StartRoutine(house->StartShowSpeeches({}, 1, "AssignThirdTask"));
  At(2.4);  // 1 s + 0.5 s + the serving's second
  EXPECT_FALSE(Shown(cooking->miniGameScene.Get()));
  At(2.6);
  EXPECT_TRUE(Shown(cooking->miniGameScene.Get()));

  engine::LogCapture log;
  house->StartRoutine(house->StartShowSpeeches({}, 0, "NoSuchStep"));
  Seconds(1);
  EXPECT_TRUE(log.Contains("NoSuchStep"));
}

TEST_F(MiniHouseTest, MissingSceneReferencesAreLoggedAndThePurchaseStillCompletes) {
  Stored(CLOTHES, true, true);
  Build();
  house->shopPanel = nullptr;
  house->foodBasket = nullptr;
  house->uiShopButton = nullptr;
  house->riloObject = nullptr;
  engine::LogCapture log;
  house->BuySoupProducts();
  EXPECT_TRUE(manager->IsTaskDone(BUY));
  EXPECT_TRUE(log.Contains("riloObject"));
  house->RemoveTrashItem(nullptr);
  EXPECT_EQ(house->removedItemCount, 0);
}

}  // namespace
