// The minute step of play and the desktop review prompt it asks for: the minute
// event, the prompt at minutes 5, 8 and 10 counted over launches, no minutes while
// the game clock stands still, and the rating dialog's answers remembered.
#include "engine/input/Input.h"
#include "game/core/AppSettings.h"
#include "game/core/GameData.h"
#include "game/services/AnalyticManager.h"
#include "game/services/DesktopReviewProvider.h"
#include "game/services/ReviewController.h"
#include "game/services/ServiceSettings.h"
#include "tests/game/GameFixture.h"

using namespace engine;

namespace {

// The tests judge play from outside, through the names of the sent events, the numbers in the
// store and whether the provider shows its dialog. Which of these can be used depends on the
// launch, because no events are sent with analytics off.
class PlayTimeTest : public GameFixture {
 protected:
  // Builds the objects the minute step needs and hands the provider its dialog before the first
  // frame runs. What a test puts in the store beforehand therefore counts as left over from an
  // earlier launch.
  void Launch(bool analyticsEnabled = true) {
    world.CreateObject("AppSettings").AddComponent<AppSettings>()->isAnalyticEnabled = analyticsEnabled;
    world.CreateObject("GameData").AddComponent<GameData>();
    analytics = world.CreateObject("AnalyticManager").AddComponent<AnalyticManager>();
    SceneObject& review = world.CreateObject("ReviewController");
    review.AddComponent<ReviewController>();
    provider = review.AddComponent<DesktopReviewProvider>();
    dialog = &world.CreateObject("RatingDialog");
    provider->dialog = dialog;
    Frames(2);
  }
  // Compares whole names, so "playtime_minute_1" does not also count "playtime_minute_11". With
  // analytics off the result is 0 whatever happens.
  int Count(const std::string& name) const {
    const auto& sent = analytics->SentEvents();
    return static_cast<int>(std::count(sent.begin(), sent.end(), name));
  }
  // Minutes at which the review prompt was asked for, over `minutes` minutes of play.
  std::vector<int> PromptMinutes(int minutes) {
    std::vector<int> asked;
    for (int i = 0; i < minutes; ++i) {
      // A rise in the count over one step marks the minute as one that asked. The minute number
      // comes from the store, not from `i`, so it is right when play began above zero: with 7
      // stored, the first pass reports 8.
      const int before = Count("start_rate_and_review_flow");
      Seconds(AnalyticManager::PLAY_TIME_STEP_SECONDS);
      if (Count("start_rate_and_review_flow") > before) asked.push_back(Store().GetInt("play_time_minute"));
      // Puts the dialog off so the next prompt is free to come; Never or Rate would silence the
      // later ones.
      provider->Later();
    }
    return asked;
  }

  AnalyticManager* analytics = nullptr;
  DesktopReviewProvider* provider = nullptr;
  SceneObject* dialog = nullptr;
};

}  // namespace

// Eleven minutes go one past the last prompt, so minute 11 shows an event that asks for nothing.
TEST_F(PlayTimeTest, EachMinuteIsAnEventAndThePromptComesAtFiveEightAndTen) {
  Launch();
  EXPECT_EQ(PromptMinutes(11), (std::vector<int>{5, 8, 10}));
  EXPECT_EQ(Count("playtime_minute_1"), 1);
  EXPECT_EQ(Count("playtime_minute_11"), 1);
}

TEST_F(PlayTimeTest, MinutesGoOnFromTheLastLaunch) {
  // Stored before the launch: three steps make 8, 9 and 10, and 9 is not a prompt minute.
  Store().SetInt("play_time_minute", 7);
  Launch();
  EXPECT_EQ(PromptMinutes(3), (std::vector<int>{8, 10}));
}

TEST_F(PlayTimeTest, WithAnalyticsOffMinutesStillCountAndStillAskForTheReview) {
  Launch(false);
  // Stored after the launch and still counted from, 4 + 1 = 5, which is the first prompt minute.
  // The prompt has to be seen on the provider, since there is no event to count.
  Store().SetInt("play_time_minute", 4);
  Seconds(AnalyticManager::PLAY_TIME_STEP_SECONDS);
  EXPECT_EQ(Store().GetInt("play_time_minute"), 5);
  EXPECT_TRUE(analytics->SentEvents().empty());
  EXPECT_TRUE(provider->IsShown());
}

TEST_F(PlayTimeTest, NoMinutesWhileTheGameClockStandsStill) {
  Launch();
  // Three steps' worth of frames pass with the clock stopped. The single step afterwards gives 1
  // and not 4, so the stopped time is not made up later.
  world.GetTime().timeScale = 0;
  Seconds(3 * AnalyticManager::PLAY_TIME_STEP_SECONDS);
  EXPECT_EQ(Store().GetInt("play_time_minute"), 0);
  world.GetTime().timeScale = 1;
  Seconds(AnalyticManager::PLAY_TIME_STEP_SECONDS);
  EXPECT_EQ(Store().GetInt("play_time_minute"), 1);
}

TEST_F(PlayTimeTest, TheRatingDialogRemembersItsAnswer) {
  struct Case {
    const char* name;
    std::function<void(DesktopReviewProvider&)> answer;
    bool askedAgain;
    bool pageOpened;
  };
  const Case cases[] = {
      {"later", [](DesktopReviewProvider& p) { p.Later(); }, true, false},
      {"never", [](DesktopReviewProvider& p) { p.Never(); }, false, false},
      {"four stars", [](DesktopReviewProvider& p) { p.Rate(4); }, false, true},
  };
  Launch();
  ServiceSettings::Instance().SetString("review_store_url", "https://store.example/rilo");
  std::vector<std::string> opened;
  // Catches the page instead of opening a browser. The hook is static and holds `opened` by
  // reference, so it has to be cleared before this test returns.
  DesktopReviewProvider::OpenPage = [&](std::string_view url) {
    opened.emplace_back(url);
    return true;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Forgets the previous case's answer; otherwise "never" would keep the dialog from showing in
    // the "four stars" case.
    Store().DeleteKey(DesktopReviewProvider::ANSWER_KEY);
    opened.clear();
    // Starts locked so that both changes can be seen: freed while the dialog is up, locked again
    // once it is answered.
    Input::SetLockState(CursorLockMode::Locked);
    provider->RateAndReview();
    ASSERT_TRUE(provider->IsShown());
    EXPECT_EQ(Input::LockState(), CursorLockMode::None) << "the pointer can reach the dialog";
    c.answer(*provider);
    EXPECT_FALSE(provider->IsShown());
    EXPECT_EQ(Input::LockState(), CursorLockMode::Locked);
    EXPECT_EQ(opened.size(), c.pageOpened ? 1u : 0u);
    // The second request shows what was remembered: "later" brings the dialog back, the other two
    // keep it closed. Later() then closes it for the next case.
    provider->RateAndReview();
    EXPECT_EQ(provider->IsShown(), c.askedAgain);
    provider->Later();
  }
  EXPECT_EQ(Store().GetInt(DesktopReviewProvider::STARS_KEY), 4);
  Input::SetLockState(CursorLockMode::None);
  DesktopReviewProvider::OpenPage = nullptr;
}

TEST_F(PlayTimeTest, AProviderWithoutItsDialogReportsTheErrorAndTheGameGoesOn) {
  Launch();
  // Taken away after the launch, so the missing dialog is met at the request itself, which logs
  // one line and sends one error event.
  provider->dialog = nullptr;
  LogCapture log;
  provider->RateAndReview();
  EXPECT_EQ(log.Count("no rating dialog"), 1);
  EXPECT_EQ(Count("launch_review_error"), 1);
}
