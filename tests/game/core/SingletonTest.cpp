/*
 * Checks how the shared instances come into being, survive and are replaced. AppSettings creates
 * itself on first access, while GameData has to exist in the scene and is recorded by the first
 * one that wakes. A lookup without a recorded instance searches the world, so the outcome depends
 * on how many are found at that moment.
 */
#include "game/core/AppSettings.h"
#include "game/core/Constants.h"
#include "game/core/GameData.h"
#include "tests/game/GameFixture.h"

using namespace engine;

using Singletons = GameFixture;

TEST_F(Singletons, FirstAppSettingsAccessCreatesANamedObjectWithEveryFlagOn) {
  AppSettings& settings = AppSettings::Instance();
  EXPECT_EQ(settings.Name(), "AppSettings");
  EXPECT_TRUE(settings.isAnalyticEnabled && settings.isAdsEnabled && settings.isRemoteConfigEnabled);
  // The same address comes back, so a second access creates no second object.
  EXPECT_EQ(&AppSettings::Instance(), &settings);
  EXPECT_EQ(settings.Object().SceneIndex(), -1) << "kept across scene loads";
}

TEST_F(Singletons, ASecondGameDataBesideTheSurvivingOneIsToleratedSilently) {
  auto* first = world.CreateObject("first").AddComponent<GameData>();
  LogCapture log;
  // The first is recorded by now, so this one neither replaces it nor logs the duplicate error.
  auto* second = world.CreateObject("second").AddComponent<GameData>();
  EXPECT_EQ(log.Count(SINGLETON_DUPLICATE_ERROR), 0);
  EXPECT_EQ(GameData::Instance(), first);
  EXPECT_EQ(first->Object().SceneIndex(), -1);
  EXPECT_NE(second->Object().SceneIndex(), -1) << "the second is not recorded, so not kept";
}

TEST_F(Singletons, DestroyingTheRecordedInstanceFallsBackToASearch) {
  SceneObject& first = world.CreateObject("first");
  first.AddComponent<GameData>();
  auto* second = world.CreateObject("second").AddComponent<GameData>();
  world.Destroy(&first);
  // The frame lets the destruction take effect before the next lookup.
  Frames(1);
  // The second was never recorded, so it can only be found by searching the world.
  EXPECT_EQ(GameData::Instance(), second);

  world.Destroy(&second->Object());
  Frames(1);
  EXPECT_EQ(GameData::Instance(), nullptr);
  LogCapture log;
  // The caller's text goes into the message, so the log tells who missed the instance.
  EXPECT_EQ(GameData::InstanceFor("a test"), nullptr);
  EXPECT_TRUE(log.Contains("a test: no GameData instance"));
}

TEST_F(Singletons, TwoUnrecordedInstancesAtLookupLogTheErrorAndYieldNothingOnce) {
  // Both are created inactive, so neither records itself.
  SceneObject& a = world.CreateObject("a");
  SceneObject& b = world.CreateObject("b");
  a.SetActive(false);
  b.SetActive(false);
  a.AddComponent<GameData>();
  b.AddComponent<GameData>();
  // Activating both inside an open batch holds back their recording, so the lookup below meets two
  // active instances and no recorded one.
  world.BeginCreationBatch();
  a.SetActive(true);
  b.SetActive(true);
  LogCapture log;
  EXPECT_EQ(GameData::Instance(), nullptr);
  // The error comes from the lookup itself, which gives null this once instead of choosing between
  // the two.
  EXPECT_EQ(log.Count(SINGLETON_DUPLICATE_ERROR), 1);
  EXPECT_NE(GameData::Instance(), nullptr) << "the next call returns the recorded one";
  world.EndCreationBatch();
}

// Pins the numbers one by one, so a change that shifts any of these constants fails here.
TEST(Constants, TaskIdentifiersMatchTheStory) {
  EXPECT_EQ(Constants::TASK_EXPLORE_RILO_HOUSE, 27);
  EXPECT_EQ(Constants::TASK_NEXT_NIGHT_BATTAERY_FIND, 30);
  EXPECT_EQ(Constants::TASK_NEXT_NIGHT_PLACE_BATTERY, 31);
  EXPECT_EQ(Constants::TASK_NEXT_NIGHT_GO_TELEPORT, 32);
  EXPECT_EQ(Constants::TASK_INTRO_GO_TO_HOME, 1);
  EXPECT_EQ(Constants::TASK_INTRO_GO_TO_HOME_WITH_KEY, 3);
  EXPECT_EQ(Constants::TASK_MINI_HOUSE_CLOTHES_CLEAR_ID, 10);
  EXPECT_EQ(Constants::TASK_MINI_HOUSE_COOKING, 12);
}
