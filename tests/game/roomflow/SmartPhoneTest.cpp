/*
 * Checks that arriving in the player's room sends one analytics event and, until the room counts
 * as passed, unlocks an achievement, and that playing the phone stores the pass and loads the mini
 * house. StartRoom creates the services and the phone in one batch and runs a frame, so stored
 * values have to be in place before it is called. The tests then read back what the services
 * recorded, the store and the active scene.
 */
#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/GameData.h"
#include "game/roomflow/SmartPhone.h"
#include "game/services/AchievementsController.h"
#include "game/services/AnalyticManager.h"
#include "tests/game/GameFixture.h"

namespace {

class SmartPhoneTest : public GameFixture {
 protected:
  // The room's services and the phone, created and started as a scene would.
  void StartRoom(bool withServices = true) {
    world.BeginCreationBatch();
    if (withServices) {
      engine::SceneObject& services = world.CreateObject("Services");
      services.AddComponent<GameData>();
      analytics = services.AddComponent<AnalyticManager>();
      achievements = services.AddComponent<AchievementsController>();
    }
    phone = world.CreateObject("Smartphone").AddComponent<SmartPhone>();
    world.EndCreationBatch();
    Frames(1);
  }

  // Looks for the identifier inside each entry instead of comparing whole strings, so an entry
  // that carries more text still matches. It needs StartRoom with services: without them
  // achievements is null.
  bool Unlocked(const std::string& id) const {
    const auto& reported = achievements->ReportedAchievements();
    return std::any_of(reported.begin(), reported.end(),
                       [&](const std::string& entry) { return entry.find(id) != std::string::npos; });
  }

  SmartPhone* phone = nullptr;
  AnalyticManager* analytics = nullptr;
  AchievementsController* achievements = nullptr;
};

}  // namespace

// The stored "player_passed_player_room" before the room starts (-1: absent) and
// whether coming home unlocks its achievement.
class SmartPhoneComingHomeTest : public SmartPhoneTest, public testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(SmartPhoneComingHomeTest, ComingHomeIsAnAchievementOnlyUntilTheRoomIsPassed) {
  const auto [passedBefore, unlocks] = GetParam();
  if (passedBefore >= 0) Store().SetInt("player_passed_player_room", passedBefore);
  StartRoom();
  const auto& sent = analytics->SentEvents();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "start_player_room_scene"), 1);
  EXPECT_EQ(Unlocked(AchievementsController::ComeBackHome), unlocks);
}

// An absent flag and a stored 0 both leave the achievement to be unlocked; a stored 1 holds it
// back. The analytics event is expected once in all three cases.
INSTANTIATE_TEST_SUITE_P(StoredFlag, SmartPhoneComingHomeTest,
                         testing::Values(std::pair{-1, true}, std::pair{0, true}, std::pair{1, false}));

TEST_F(SmartPhoneTest, PlayingThePhonePassesTheRoomAndLoadsTheMiniHouse) {
  StartRoom();
  phone->StartPlay();
  EXPECT_EQ(Store().GetInt("player_passed_player_room"), 1);
  // The pass is checked before a frame runs, so StartPlay must store it at once; the scene change
  // gets two frames.
  Frames(2);
  EXPECT_EQ(world.Scenes().ActiveSceneIndex(), SmartPhone::MINI_HOUSE_SCENE);
}

TEST_F(SmartPhoneTest, WithoutTheServicesThePhoneSaysSoAndStillLeadsOn) {
  engine::LogCapture log;
  StartRoom(false);
  EXPECT_TRUE(log.Contains("SmartPhone"));
  phone->StartPlay();
  Frames(2);
  EXPECT_EQ(world.Scenes().ActiveSceneIndex(), SmartPhone::MINI_HOUSE_SCENE);
}
