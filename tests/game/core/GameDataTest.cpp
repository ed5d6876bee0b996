#include <functional>
#include <limits>

#include "game/core/GameData.h"
#include "game/services/AchievementsController.h"
#include "tests/game/GameFixture.h"

using namespace engine;

namespace {

class GameDataTest : public GameFixture {
 protected:
  GameDataTest() {
    data = world.CreateObject("GameData").AddComponent<GameData>();
    SceneObject& controllerObject = world.CreateObject("Achievements");
    achievements = controllerObject.AddComponent<AchievementsController>();
    // Only these three identifiers get an item. Others, such as FirstNight, stay without one,
    // which the last test needs.
    for (const std::string* id : {&AchievementsController::CoinsCollectorI, &AchievementsController::CoinsCollectorII,
                                  &AchievementsController::CoinsCollectorIII}) {
      SceneObject& itemObject = world.CreateObject(*id, &controllerObject);
      auto* item = itemObject.AddComponent<AchievementItem>();
      const ClassInfo* info = ClassRegistry::Global().Find("AchievementItem");
      NoReferences context;
      std::string error;
      // Fills the field through the class registry by its name. The value is a plain string, so
      // the context has no references to resolve.
      info->FindField("_externalID")->read(*item, Value(*id), context, error);
      achievements->_achievementItems.emplace_back(item);
    }
  }
  GameData* data = nullptr;
  AchievementsController* achievements = nullptr;
};

}  // namespace

TEST_F(GameDataTest, AFreshStoreReadsEveryDefault) {
  EXPECT_FALSE(data->IsNewGameLaunched());
  EXPECT_EQ(data->GetSelectedSkinId(), 1);
  EXPECT_EQ(data->GetPlayTimeMinute(), 0);
  EXPECT_EQ(data->GetAdsMoneyRewardViewCount(), 0);
  EXPECT_EQ(data->GetNightEnterCount(), 0);
  EXPECT_EQ(data->GetMoneyTotalCount(), 0);
  // Returns the new count and not the old one, and stores it in the same call.
  EXPECT_EQ(data->IncPlayTimeMinute(), 1);
  EXPECT_EQ(Store().GetInt("play_time_minute"), 1);
}

TEST_F(GameDataTest, FlagsAreStoredAsOneAndZeroAndOnlyOneReadsTrue) {
  data->SetIsRiloSkinSelected(2, false);
  // Clearing a flag writes a 0 and does not leave the key out; the read of 0 below could not tell
  // the two apart by itself.
  ASSERT_TRUE(Store().HasKey("is_rilo_skin_selected_2"));
  EXPECT_EQ(Store().GetInt("is_rilo_skin_selected_2"), 0);
  data->SetIsRiloSkinActivated(3);
  EXPECT_EQ(Store().GetInt("is_rilo_skin_activated_3"), 1);
  // Only an exact 1 reads as true, so 2 counts as false.
  Store().SetInt("is_night_started", 2);
  EXPECT_FALSE(data->IsNightStarted());
  Store().SetString("player_passed_intro", "1");
  EXPECT_FALSE(data->GetPlayerPassIntro()) << "a flag of the wrong type reads false";
}

TEST_F(GameDataTest, MoneyTotalUnlocksCollectorsAtTheirThresholds) {
  struct Case {
    std::vector<int> incomes;
    std::vector<std::string> reported;
  };
  const std::string& one = AchievementsController::CoinsCollectorI;
  const std::string& two = AchievementsController::CoinsCollectorII;
  const std::string& three = AchievementsController::CoinsCollectorIII;
  // 4999 falls just short of the first threshold and 5000 meets it. 5000 + 25000 = 30000 brings in
  // all three, while 29999 still misses the third. 9000 + 3000 shows that incomes add up, reaching
  // the second at 12000 in total.
  const Case cases[] = {
      {{4999}, {}},
      {{5000}, {one}},
      {{5000, 25000}, {one, two, three}},
      {{29999}, {one, two}},
      {{9000, 3000}, {one, two}},
  };
  for (const Case& c : cases) {
    // Clears the money total and the record of completed achievements, so each case starts from
    // nothing and can report the same identifiers again.
    Store().DeleteAll();
    // The controller's list is not part of the store and keeps growing from case to case, so only
    // entries past this earlier length belong to the current one.
    std::vector<std::string> before = achievements->ReportedAchievements();
    for (int income : c.incomes) data->AddToTotalMoneyCount(income);
    std::vector<std::string> reported(achievements->ReportedAchievements().begin() + static_cast<long>(before.size()),
                                      achievements->ReportedAchievements().end());
    EXPECT_EQ(reported, c.reported) << "incomes starting " << c.incomes.front();
  }
}

TEST_F(GameDataTest, AnUnlockedAchievementIsRecordedAndNeverReportedAgain) {
  // The first call reports and records; the second finds the record and adds nothing.
  achievements->UnlockSingleAchievement(AchievementsController::CoinsCollectorI);
  achievements->UnlockSingleAchievement(AchievementsController::CoinsCollectorI);
  EXPECT_EQ(achievements->ReportedAchievements().size(), 1u);
  EXPECT_TRUE(data->IsAchievementCompleted(AchievementsController::CoinsCollectorI));
  // An identifier no item carries is reported but not recorded, so it repeats.
  achievements->UnlockSingleAchievement(AchievementsController::FirstNight);
  achievements->UnlockSingleAchievement(AchievementsController::FirstNight);
  // One entry from the recorded achievement and two from FirstNight make three.
  EXPECT_EQ(achievements->ReportedAchievements().size(), 3u);
}

// A store edited by hand, or a long life of play: a counter at the top of int stays there.
TEST_F(GameDataTest, CountersStopAtTheTopOfTheirRange) {
  const int top = std::numeric_limits<int>::max();
  struct Case {
    const char* key;
    std::function<int()> increment;
  };
  const Case cases[] = {
      {"play_time_minute", [&] { return data->IncPlayTimeMinute(); }},
      {"player_night_enter_count", [&] { return data->IncNightEnterCount(); }},
      {"ads_money_reward_view_count", [&] { return data->IncAdsMoneyRewardViewCount(); }},
      {"player_room_iop_count", [&] { return data->IncPlayerRoomIopCount(); }},
  };
  for (const Case& c : cases) {
    Store().SetInt(c.key, top);
    EXPECT_EQ(c.increment(), top) << c.key;
    EXPECT_EQ(Store().GetInt(c.key), top) << c.key;
  }
  Store().SetInt("money_total_count", top - 5);
  data->AddToTotalMoneyCount(100);
  EXPECT_EQ(data->GetMoneyTotalCount(), top);
  EXPECT_TRUE(data->IsAchievementCompleted(AchievementsController::CoinsCollectorIII));
}
