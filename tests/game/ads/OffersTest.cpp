// The reward offers on the player's room's HUD: their amounts, what they show and
// send, the rewarded video that pays them, and the game held still under the ad.
#include "engine/core/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/MediationAdsProvider.h"
#include "game/ads/NoEnergyAdsUI.h"
#include "game/ads/NoMoneyAdsUI.h"
#include "game/ads/OfferAmount.h"
#include "game/core/GameData.h"
#include "tests/game/RoomSceneFixture.h"

using namespace engine;

namespace {

class OffersTest : public RoomSceneFixture {
 protected:
  void LoadRoomWithAds() {
    LoadRoom();
    ads = AdsManager::Instance();
    ASSERT_TRUE(ads && ads->AdsProvider);
    network = static_cast<MediationAdsProvider*>(ads->AdsProvider)->Network();
    ASSERT_NE(network, nullptr);
    Seconds(1);  // the first rewarded video loads
    ASSERT_TRUE(ads->IsRewardedAvailable());
  }
  std::string Shown(const Ref<Text>& text) const { return text ? text->GetText() : "(no text)"; }

  AdsManager* ads = nullptr;
  HouseAdNetwork* network = nullptr;
};

}  // namespace

TEST(OfferAmount, GrowsByOneBaseAmountPerVideoWatchedAndPerTenMinutesPastTen) {
  struct Case {
    int base, videos, minutes, amount;
  };
  // The thresholds count minutes past them: exactly 10 adds nothing, 11 adds one base amount.
  const Case cases[] = {
      {10, 0, 5, 10},  {10, 0, 25, 30}, {10, 2, 40, 60}, {1000, 1, 15, 3000}, {10, 0, 10, 10}, {10, 0, 11, 20},
      {10, 0, 20, 20}, {10, 0, 30, 30}, {10, 0, 31, 40}, {1000, 3, 31, 7000}, {10, 0, 0, 10},  {1000, 0, 500, 4000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OfferAmount(c.base, c.videos, c.minutes), c.amount)
        << c.base << " base, " << c.videos << " videos, " << c.minutes << " minutes";
}

TEST_F(OffersTest, EachPanelShowsItsOwnAmountAndSendsItsEvents) {
  Store().SetInt("ads_energy_reward_view_count", 2);
  Store().SetInt("ads_money_reward_view_count", 3);
  Store().SetInt("play_time_minute", 31);
  LoadRoom();
  NoEnergyAdsUI& energy = NoEnergyAdsUI::Instance();
  NoMoneyAdsUI& money = NoMoneyAdsUI::Instance();
  ASSERT_EQ(energy.uiPanel.Get(), Hud("Offers/NoEnergy")) << "the scene's own offer, on its HUD";

  energy.ShowPanel();
  money.ShowPanel();
  EXPECT_TRUE(energy.uiPanel->ActiveInHierarchy());
  EXPECT_TRUE(money.uiPanel->ActiveInHierarchy());
  EXPECT_EQ(Shown(energy.energyCountText), "60");
  EXPECT_EQ(Shown(money.moneyCountText), "$7000");
  EXPECT_EQ(Sent("show_no_energy_ads_panel"), 1);
  EXPECT_EQ(Sent("show_no_money_ads_panel"), 1);

  GameData::Instance()->IncAdsMoneyRewardViewCount();
  EXPECT_EQ(energy.GetCurrentEnergyReward(), 60) << "money videos do not count for energy";
  EXPECT_EQ(money.GetCurrentMoneyReward(), 8000);

  energy.HidePanel();
  money.HidePanelAfterAds();
  EXPECT_FALSE(energy.uiPanel->ActiveInHierarchy());
  EXPECT_FALSE(money.uiPanel->ActiveInHierarchy());
  EXPECT_EQ(Sent("close_no_energy_ads_panel"), 1);
  EXPECT_EQ(Sent("close_no_money_ads_panel"), 0) << "closing after the reward sends nothing";
}

// Closed early, a video pays nothing and leaves the offer open; watched to its end
// it pays one base amount more than the panel showed, and the panel closes.
TEST_F(OffersTest, ARewardedVideoPaysOnlyWhenWatchedToItsEnd) {
  struct Case {
    const char* name;
    const char* viewKey;
    const char* balanceKey;
    std::function<SceneObject*()> show;  // opens the offer, returns its panel
    std::function<void()> watch;
    int shown, paid;
  };
  const Case cases[] = {
      {"energy", "ads_energy_reward_view_count", "Energy",
       [] {
         NoEnergyAdsUI::Instance().ShowPanel();
         return NoEnergyAdsUI::Instance().uiPanel.Get();
       },
       [] { NoEnergyAdsUI::Instance().ShowAdsForMoneyBonus(); }, 10, 20},
      {"money", "ads_money_reward_view_count", "Money",
       [] {
         NoMoneyAdsUI::Instance().ShowPanel();
         return NoMoneyAdsUI::Instance().uiPanel.Get();
       },
       [] { NoMoneyAdsUI::Instance().ShowAdsForMoneyBonus(); }, 1000, 2000},
  };
  LoadRoomWithAds();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int views = Store().GetInt(c.viewKey);
    const int balance = Store().GetInt(c.balanceKey);
    ASSERT_EQ(views, 0);
    SceneObject* panel = c.show();
    ASSERT_NE(panel, nullptr);

    c.watch();
    ASSERT_TRUE(network->IsShowing());
    Seconds(2);
    network->Close();
    Seconds(2);
    EXPECT_EQ(Store().GetInt(c.balanceKey), balance) << "closed early: nothing is paid";
    EXPECT_EQ(Store().GetInt(c.viewKey), views);
    EXPECT_TRUE(panel->ActiveInHierarchy()) << "and the offer stays open";

    c.watch();
    ASSERT_TRUE(network->IsShowing());
    Seconds(5.1);
    network->Close();
    Frames(2);
    EXPECT_EQ(Store().GetInt(c.viewKey), views + 1);
    EXPECT_EQ(Store().GetInt(c.balanceKey), balance + c.paid) << "shown " << c.shown << ", paid one base more";
    EXPECT_FALSE(panel->ActiveInHierarchy());
    Seconds(1);  // the next video loads
  }
}

// A phone holds an app back behind a full-screen ad: here the ad holds the input
// gate, so walking, looking and Escape do nothing to the game under it; Escape is
// the ad's back key, and only a new press after the ad reaches the game.
TEST_F(OffersTest, TheGameUnderAFullScreenAdTakesNoInput) {
  LoadRoomWithAds();
  SceneObject* player = world.Find("Player");
  SceneObject* camera = world.Find("Player/Camera");
  ASSERT_TRUE(player && camera);
  const Vector3 standing = player->GetTransform().Position();
  const Quaternion looking = camera->GetTransform().Rotation();

  NoEnergyAdsUI::Instance().ShowPanel();
  NoEnergyAdsUI::Instance().ShowAdsForMoneyBonus();
  ASSERT_TRUE(network->IsShowing());
  Frame([] {
    Input::FeedKey(Key::W, true);
    Input::FeedMouseMove({400, 300}, {300, 0});
  });
  Frame([] { Input::FeedMouseMove({600, 300}, {200, 40}); });
  Seconds(1);
  EXPECT_LT(Vector3::Distance(player->GetTransform().Position(), standing), 1e-3f) << "W under the ad";
  EXPECT_LT(Quaternion::Angle(camera->GetTransform().Rotation(), looking), 0.01f) << "the mouse under the ad";

  Tap(Key::Escape);
  EXPECT_FALSE(network->IsShowing()) << "Escape is the ad's back key";
  Seconds(1);
  EXPECT_FALSE(canvas->IsPaused()) << "the Escape that closed the ad does not pause the game";
  EXPECT_LT(Vector3::Distance(player->GetTransform().Position(), standing), 1e-3f)
      << "W, pressed under the ad, is still held";
  EXPECT_EQ(Store().GetInt("Energy"), manager->StartingEnergyAmount) << "closed early: nothing paid";

  Frame([] { Input::FeedKey(Key::W, false); });
  Frame([] { Input::FeedKey(Key::W, true); });
  Seconds(0.5);
  EXPECT_GT(Vector3::Distance(player->GetTransform().Position(), standing), 0.1f) << "a new press walks";
  Tap(Key::Escape);
  EXPECT_TRUE(canvas->IsPaused()) << "and a new Escape pauses";
}

// A controller is kept from the game as the keys are; its B is the ad's back key.
TEST_F(OffersTest, UnderAFullScreenAdThePadsStickDoesNotWalkAndItsBClosesTheAd) {
  LoadRoomWithAds();
  SceneObject* player = world.Find("Player");
  ASSERT_TRUE(player);
  const Vector3 standing = player->GetTransform().Position();
  NoEnergyAdsUI::Instance().ShowPanel();
  NoEnergyAdsUI::Instance().ShowAdsForMoneyBonus();
  ASSERT_TRUE(network->IsShowing());
  Frame([] {
    Input::FeedPadConnected(true);
    Input::FeedPadAxis(PadAxis::LeftY, -1);
  });
  Seconds(1);
  EXPECT_LT(Vector3::Distance(player->GetTransform().Position(), standing), 1e-3f) << "the stick under the ad";
  Frame([] { Input::FeedPadButton(PadButton::B, true); });
  Frame([] { Input::FeedPadButton(PadButton::B, false); });
  EXPECT_FALSE(network->IsShowing()) << "B is the ad's back key";
  Seconds(0.5);
  EXPECT_GT(Vector3::Distance(player->GetTransform().Position(), standing), 0.1f) << "the stick walks after the ad";
}

// Escape is the ad's back key: an interstitial lets it go only once its close button
// shows, and the game under it never hears it.
TEST_F(OffersTest, AnInterstitialClosesByTheBackKeyOnlyOnceItsCloseButtonShows) {
  LoadRoomWithAds();
  ads->ShowInterstitialForce();
  ASSERT_TRUE(network->IsShowing());
  Tap(Key::Escape);
  EXPECT_TRUE(network->IsShowing()) << "before the close button";
  Seconds(3.1);
  ASSERT_TRUE(network->IsCloseShown());
  Tap(Key::Escape);
  EXPECT_FALSE(network->IsShowing());
  Frames(2);
  EXPECT_FALSE(canvas->IsPaused());
  EXPECT_EQ(world.GetTime().timeScale, 1);
}
