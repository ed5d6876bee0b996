// The ads manager over the house-ad network: the interstitial timer and its period,
// load failures and their retry waits, rewarded videos watched to the end or closed
// early, and the revenue event of each ad shown.
#include "engine/input/Input.h"
#include "game/ads/AdsManager.h"
#include "game/ads/MediationAdsProvider.h"
#include "game/core/AppSettings.h"
#include "game/core/Constants.h"
#include "game/core/GameData.h"
#include "game/services/AnalyticManager.h"
#include "game/services/ServiceSettings.h"
#include "tests/game/GameFixture.h"

using namespace engine;

namespace {

// Builds the ads objects by hand instead of loading a scene, and keeps pointers to the components
// that the tests drive and read.
class AdsTest : public GameFixture {
 protected:
  // Settings, game data and analytics are created before the ads objects, and the two frames at
  // the end let the components start. Service settings that a test changes must be set before this
  // call to affect the first loads.
  void Launch(bool remoteConfig = true) {
    world.CreateObject("AppSettings").AddComponent<AppSettings>()->isRemoteConfigEnabled = remoteConfig;
    world.CreateObject("GameData").AddComponent<GameData>();
    analytics = world.CreateObject("AnalyticManager").AddComponent<AnalyticManager>();
    SceneObject& ads = world.CreateObject("Ads");
    provider = ads.AddComponent<MediationAdsProvider>();
    provider->interUnitAdId = "inter-unit";
    provider->rewardUnitAdId = "reward-unit";
    manager = ads.AddComponent<AdsManager>();
    Frames(2);
  }
  int Count(const std::string& name) const {
    const auto& sent = analytics->SentEvents();
    return static_cast<int>(std::count(sent.begin(), sent.end(), name));
  }
  // Dereferences the provider's network, so it may be called only after Launch.
  HouseAdNetwork& Network() { return *provider->Network(); }
  double GameTime() const { return world.GetTime().gameTime; }
  // To the last frame before `time`.
  void RunUntilGameTime(double time) {
    while (GameTime() + FRAME < time - 1e-6) Frames(1);
  }

  AnalyticManager* analytics = nullptr;
  MediationAdsProvider* provider = nullptr;
  AdsManager* manager = nullptr;
};

}  // namespace

TEST_F(AdsTest, WithoutRemoteConfigurationNoInterstitialComesHoweverLong) {
  Launch(false);
  Seconds(600);
  EXPECT_FALSE(Network().IsShowing());
  EXPECT_EQ(Count("ad_impression"), 0);
}

TEST_F(AdsTest, AnInterstitialComesOnlyOnceItsPeriodHasStrictlyPassed) {
  Launch();
  manager->isShowInterOnTime = true;
  manager->adPeriod = 60;
  // Locked beforehand so that the test can see the ad release the pointer and Close lock it again.
  Input::SetLockState(CursorLockMode::Locked);
  RunUntilGameTime(manager->lastShowTime + 60);
  EXPECT_FALSE(Network().IsShowing());
  // The run above stops short of the 60 s mark, and the next frame may land exactly on it, which
  // is not yet enough. The second frame is surely past it.
  Frames(2);
  ASSERT_TRUE(Network().IsShowing());
  EXPECT_EQ(Input::LockState(), CursorLockMode::None) << "the pointer can reach the close button";
  const double shownAt = manager->lastShowTime;
  EXPECT_EQ(world.GetTime().timeScale, 0) << "the manager stops the clock to show it";
  const double pausedAt = GameTime();
  EXPECT_FALSE(Network().IsCloseShown());
  // These frames advance the ad's countdown although the time scale is 0 and game time stands
  // still.
  Seconds(3.1);
  EXPECT_TRUE(Network().IsCloseShown());
  EXPECT_EQ(GameTime(), pausedAt) << "the game under the ad is paused";
  EXPECT_EQ(Count("ad_impression"), 0) << "and hears nothing until it resumes";
  // Closing restores the pointer at once, while the clock and the impression event wait for the
  // next frame.
  Network().Close();
  EXPECT_EQ(Input::LockState(), CursorLockMode::Locked);
  Input::SetLockState(CursorLockMode::None);
  Frames(1);
  EXPECT_EQ(world.GetTime().timeScale, 1) << "the provider's steps restore the clock on resuming";
  EXPECT_EQ(Count("ad_impression"), 1);
  Seconds(1);  // the next one loads after the hide
  EXPECT_TRUE(provider->IsInterstitialLoaded());
  // The next period counts from the game time at which the first ad appeared; the seconds spent
  // under the ad add nothing to it.
  RunUntilGameTime(shownAt + 60);
  EXPECT_FALSE(Network().IsShowing());
  Frames(2);
  EXPECT_TRUE(Network().IsShowing());
}

TEST_F(AdsTest, ADueInterstitialThatIsNotLoadedIsTriedAgainSoonerByTheWaitPeriod) {
  // With a fill rate of 0 no load succeeds, so the timer comes due with nothing to show.
  ServiceSettings::Instance().SetNumber("house_ads_fill_rate", 0);
  Launch();
  manager->isShowInterOnTime = true;
  manager->adPeriod = 60;
  manager->waitPeriodAfterFailedLoadInterstitial = 20;
  LogCapture log;
  RunUntilGameTime(manager->lastShowTime + 60);
  Frames(2);
  EXPECT_EQ(log.Count("Interstitial not loaded"), 1);
  const double movedTo = manager->lastShowTime;
  // The failed try sets lastShowTime to 20 s ago, as if an ad had been shown then, which leaves 60
  // - 20 = 40 s until the next try. The tolerance allows for the try falling in either of the two
  // frames.
  EXPECT_NEAR(movedTo, GameTime() - 20, FRAME * 1.5);
  RunUntilGameTime(movedTo + 60);
  EXPECT_EQ(log.Count("Interstitial not loaded"), 1);
  Frames(2);
  EXPECT_EQ(log.Count("Interstitial not loaded"), 2) << "40 s after the first try";
}

TEST_F(AdsTest, FailedLoadsWaitTwoToTheAttemptSecondsCappedAtSixtyFour) {
  // The wait doubles with each attempt until the sixth: 2^5 = 32, 2^6 = 64, and the seventh stays
  // at 64 instead of 128. Attempt 20 shows that the cap holds far beyond that.
  const std::pair<int, double> waits[] = {{1, 2}, {2, 4}, {5, 32}, {6, 64}, {7, 64}, {20, 64}};
  for (const auto& [attempt, seconds] : waits) EXPECT_EQ(MediationAdsProvider::RetryDelay(attempt), seconds);

  ServiceSettings::Instance().SetNumber("house_ads_fail_first_loads", 4);  // both kinds fail twice
  Launch();
  // A first load has had time to fail, but its 2 s wait is not over, so the counter stands at 1.
  Seconds(0.6);
  EXPECT_EQ(provider->retryAttemptInter, 1);
  Seconds(2.6);  // retried after 2 s, failed again
  EXPECT_EQ(provider->retryAttemptInter, 2);
  // 0.6 + 2.6 + 3.5 = 6.7 s since Launch, too early for the third load to have finished. The 1.2 s
  // that follow bring it to 7.9 s, when it has.
  Seconds(3.5);
  EXPECT_FALSE(provider->IsInterstitialLoaded()) << "the second wait is 4 s";
  Seconds(1.2);
  EXPECT_TRUE(provider->IsInterstitialLoaded());
  // Success clears the counter, so a later failure would start again from the 2 s wait.
  EXPECT_EQ(provider->retryAttemptInter, 0);
  EXPECT_TRUE(provider->IsRewardedVideoAvailable());
}

TEST_F(AdsTest, ARewardedVideoPaysOnlyWhenWatchedToItsEnd) {
  Launch();
  // Gives the rewarded video time to load; a request before that would find none available.
  Seconds(1);
  // Taken before the first request, so the check at the end measures only what this test adds.
  const int moneyViews = Store().GetInt("ads_money_reward_view_count");
  manager->AdsGetReward(Constants::ADS_ID_REWARD_MONEY);
  ASSERT_TRUE(Network().IsShowing());
  Seconds(2);
  Network().Close();  // closed early
  // Long enough for a late reward to show itself and for the next video to load.
  Seconds(6);
  EXPECT_EQ(Count("rewarded_get_id_2"), 0);
  EXPECT_EQ(manager->RewardPurpose(), Constants::ADS_ID_REWARD_MONEY) << "the purpose waits for the next request";

  manager->AdsGetReward(Constants::ADS_ID_REWARD_MONEY);
  ASSERT_TRUE(Network().IsShowing());
  Seconds(5.1);
  EXPECT_TRUE(Network().IsCloseShown()) << "the countdown has ended: the reward is earned";
  EXPECT_EQ(Count("rewarded_get_id_2"), 0) << "the paused game hears of it when it resumes";
  Network().Close();
  Frames(1);
  // One frame after closing, the reward is reported, the stored count goes up by one and the
  // purpose returns to 0.
  EXPECT_EQ(Count("rewarded_get_id_2"), 1);
  EXPECT_EQ(Store().GetInt("ads_money_reward_view_count"), moneyViews + 1);
  EXPECT_EQ(manager->RewardPurpose(), 0);
  // Both showings count, the one closed early as well: the impression does not depend on the
  // reward.
  EXPECT_EQ(Count("ad_impression"), 2);
}

TEST_F(AdsTest, WithAdsSwitchedOffNoVideoIsEverAvailable) {
  // Set up by hand because Launch leaves isAdsEnabled alone, and the switch has to be off before
  // the ads components start.
  world.CreateObject("AppSettings").AddComponent<AppSettings>()->isAdsEnabled = false;
  SceneObject& ads = world.CreateObject("Ads");
  provider = ads.AddComponent<MediationAdsProvider>();
  manager = ads.AddComponent<AdsManager>();
  Seconds(2);
  EXPECT_FALSE(manager->IsRewardedAvailable());
  LogCapture log;
  manager->AdsGetReward(Constants::ADS_ID_REWARD_ENERGY);
  // The request is refused with a single warning, and no video is opened.
  EXPECT_EQ(log.Count(AdsManager::NOT_AVAILABLE_WARNING), 1);
}
