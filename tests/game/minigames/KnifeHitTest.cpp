#include <cmath>
#include <set>

#include "ConsoleGameFixture.h"
#include "game/core/AdvancedGameManager.h"
#include "game/minigames/knifehit/GameController.h"
#include "game/minigames/knifehit/Knife.h"
#include "game/minigames/knifehit/Piece.h"

using KnifeHit::GameController;
using KnifeHit::RewardEnum;

namespace {

// Maps an angle into 0 up to 360. fmod keeps the sign, hence the added turn and the second fmod:
// -30 becomes 330, and 725 becomes 5.
float Wrapped(float degrees) { return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f); }

class KnifeHitTest : public ConsoleGameFixture {
 protected:
  GameController& OpenGame() {
    game = Open("MiniGames/KnifeHit").GetComponent<GameController>();
    return *game;
  }
  float WheelAngle() { return game->wheelParent->GetTransform().EulerAngles().z; }
  // Throws and plays on until the popup opens.
  bool ThrowUntilPopup() {
    // Six seconds cover the knife's flight, 2.7 s of slowing down and the 0.1 s before the popup.
    // A refused throw opens no popup and gives false.
    game->HitReward();
    return RunUntil([&] { return game->popupPanel->ActiveSelf(); }, 6);
  }

  GameController* game = nullptr;
};

TEST_F(KnifeHitTest, OpeningWritesOnlyTheMissingBalances) {
  struct Case {
    bool hasMoney, hasEnergy;
    int money, energy;
  };
  // The last row mixes a stored key with a missing one: Money keeps its 7 while Energy is written
  // as 0.
  for (const Case c : {Case{false, false, 100, 0}, Case{true, true, 7, 9}, Case{true, false, 7, 0}}) {
    SCOPED_TRACE(testing::Message() << c.hasMoney << c.hasEnergy);
    Store().DeleteAll();
    if (c.hasMoney) Store().SetInt("Money", 7);
    if (c.hasEnergy) Store().SetInt("Energy", 9);
    OpenGame();
    EXPECT_EQ(Stored("Money"), c.money);
    EXPECT_EQ(Stored("Energy"), c.energy);
    EXPECT_EQ(Stored("totalLife"), 0);
    EXPECT_EQ(Stored("totalGem4"), 0);
    Seconds(0.6);  // the displays count up from 0 to the balances
    EXPECT_EQ(TextAt("KnifeHit/Canvas/Balances/Gold/Amount"), std::to_string(c.money));
    // Removes this game and lets a frame pass, so that the next row opens without the old
    // controller around.
    world.Destroy(&game->Object());
    Frames(1);
  }
}

TEST_F(KnifeHitTest, TheWheelHasEightSegmentsEveryFortyFiveDegreesAndTurnsAt330) {
  OpenGame();
  engine::Transform& wheel = game->wheelParent->GetTransform();
  ASSERT_EQ(wheel.ChildCount(), 8);
  for (int i = 0; i < 8; ++i) {
    const engine::Transform& piece = *wheel.Child(i);
    EXPECT_EQ(piece.Object().Name(), "Piece " + std::to_string(i + 1));
    // Wrapped makes the angles comparable where the engine reports the upper half as negative,
    // such as -45 for 315.
    EXPECT_NEAR(Wrapped(piece.LocalEulerAngles().z), 45.0f * static_cast<float>(i), 1e-3f);
    EXPECT_EQ(piece.Object().GetComponent<KnifeHit::Piece>()->index, i);
  }
  // The segments take their category's icon, and so do the entries for the popup.
  EXPECT_EQ(game->Rewards[1].rewardIcon, "mg_energy");
  const float before = WheelAngle();
  Seconds(0.5);
  // Half a second at 330 degrees per second is 165 degrees. One frame at 60 per second turns 5.5,
  // so the tolerance of 7 absorbs a frame more or less.
  EXPECT_NEAR(Wrapped(WheelAngle() - before), Wrapped(330.0f * 0.5f), 7.0f);
  EXPECT_FLOAT_EQ(game->turningSpeed, 330.0f);
}

TEST_F(KnifeHitTest, TheKnifePaysTheSegmentItSticksInAfterTheWheelSlowsToAStop) {
  Store().SetInt("Energy", 40);
  Store().SetInt("Money", 0);
  OpenGame();
  // Several moments of the turn, so that the knife meets different segments.
  std::set<int> met;
  for (double wait : {0.0, 0.13, 0.29, 0.41, 0.57, 0.66, 0.8}) {
    SCOPED_TRACE(wait);
    Seconds(wait);
    game->HitReward();
    // Stops at the frame in which the knife sticks. The wheel keeps turning and carries the knife
    // along, so the segment below must be worked out before another frame runs.
    ASSERT_TRUE(RunUntil([&] { return !game->knife->GetComponent<KnifeHit::Knife>()->move; }, 1));
    // The segment under the knife: the one whose slice points straight down now.
    const int below = static_cast<int>(std::lround(Wrapped(-WheelAngle()) / 45.0f)) % 8;
    // Sticking makes the knife a child of the segment, so its parent tells which one it met.
    const int stuckIn = game->knife->GetTransform().Parent()->Object().GetComponent<KnifeHit::Piece>()->index;
    EXPECT_EQ(stuckIn, below);
    met.insert(stuckIn);
    // It slows by 40 every 0.3 s and stops 2.7 s after the hit; the popup follows 0.1 s later.
    Seconds(1.0);
    // About three slowing steps have passed by now, so the wheel is slower but still turning.
    EXPECT_TRUE(game->turnWheel);
    EXPECT_LT(game->turningSpeed, 330.0f);
    ASSERT_TRUE(RunUntil([&] { return !game->turnWheel; }, 2.0));
    // Nine steps of 40 take 330 to -30. The turnWheel flag ends the turning, and the speed keeps
    // its last value until the claim resets it.
    EXPECT_FLOAT_EQ(game->turningSpeed, -30.0f);
    EXPECT_FALSE(game->popupPanel->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return game->popupPanel->ActiveSelf(); }, 0.2));
    EXPECT_EQ(game->rewardIndex, stuckIn);
    EXPECT_EQ(TextAt("KnifeHit/Canvas/Popup/Panel/Amount"),
              std::to_string(game->Rewards[static_cast<std::size_t>(stuckIn)].rewardAmount));
    game->ClaimReward();
    EXPECT_FLOAT_EQ(game->turningSpeed, 330.0f) << "the wheel restarts after every claim";
    EXPECT_TRUE(Interactable("KnifeHit/Canvas/HitButton"));
    // The old knife goes and the new one comes over these frames, so the reference is tested
    // before it is used.
    Frames(2);
    EXPECT_TRUE(game->knife && game->knife->GetComponent<KnifeHit::Knife>()->move) << "a fresh knife waits";
  }
  // Guards the test itself: if the waits all led to the same few segments, the comparison above
  // would prove little.
  EXPECT_GE(met.size(), 4u);
}

TEST_F(KnifeHitTest, ThrowsCostEnergyAndClaimsPayIntoTheStoreOnly) {
  Store().SetInt("Energy", 2);
  Store().SetInt("Money", 30);
  OpenGame();
  // The same reward on all eight segments makes the payout independent of the throw's timing.
  game->Rewards.assign(8, {RewardEnum::Gold, {1, 1, 1, 1}, "", "", 40, ""});
  Seconds(0.6);  // the opening count-up has stored the balances
  ASSERT_TRUE(ThrowUntilPopup()) << "energy equal to the cost allows the throw";
  // The cost is taken from the total in memory at the throw; the next check shows the store still
  // at 2.
  EXPECT_EQ(game->totalEnergy, 0);
  EXPECT_EQ(Stored("Energy"), 2) << "nothing is stored before the claim's count-up";
  game->ClaimReward();
  Seconds(0.6);
  EXPECT_EQ(Stored("Energy"), 0);
  EXPECT_EQ(Stored("Money"), 70);
  EXPECT_FALSE(Store().HasKey("money_total_count")) << "console winnings are not income";
  EXPECT_EQ(TextAt("KnifeHit/Canvas/Balances/Gold/Amount"), "70");

  // Out of energy: the offer is asked for, the knife stays and the button stays off.
  engine::LogCapture log;
  game->HitReward();
  Seconds(0.5);
  EXPECT_TRUE(log.Contains("Player does not have enough gold."));
  EXPECT_TRUE(OfferOpen("NoEnergy"));
  // The move flag stays true until a knife sticks, so half a second later it shows that none was
  // thrown.
  EXPECT_TRUE(game->knife->GetComponent<KnifeHit::Knife>()->move);
  EXPECT_FALSE(Interactable("KnifeHit/Canvas/HitButton"));
  EXPECT_EQ(Stored("Energy"), 0);
}

TEST_F(KnifeHitTest, CategoriesPayTheirOwnBalancesAndNonePaysNothing) {
  struct Case {
    RewardEnum category;
    const char* key;
  };
  for (const Case c : {Case{RewardEnum::Energy, "Energy"}, Case{RewardEnum::Life, "totalLife"},
                       Case{RewardEnum::Money, "totalMoney"}, Case{RewardEnum::Gem3, "totalGem3"}}) {
    SCOPED_TRACE(c.key);
    Store().DeleteAll();
    Store().SetInt("Energy", 10);
    OpenGame();
    game->Rewards.assign(8, {c.category, {1, 1, 1, 1}, "", "", 3, ""});
    ASSERT_TRUE(ThrowUntilPopup());
    // Doubles this one claim, 3 to 6. The multiplier must be back at 1 afterwards, or the next
    // claim would be doubled as well.
    game->DoubleReward();
    Seconds(0.6);
    // Energy is both spent and won: with a cost of 2, 10 - 2 + 6 = 14. The other keys start at 0
    // and end at 6.
    EXPECT_EQ(Stored(c.key), (c.category == RewardEnum::Energy ? 10 - game->playCost : 0) + 6);
    EXPECT_EQ(game->rewardMultiplier, 1);
    world.Destroy(&game->Object());
    Frames(1);
  }
  Store().DeleteAll();
  Store().SetInt("Energy", 10);
  OpenGame();
  game->Rewards.assign(8, {RewardEnum::None, {1, 1, 1, 1}, "", "", 3, ""});
  ASSERT_TRUE(ThrowUntilPopup());
  engine::LogCapture log;
  game->ClaimReward();
  Seconds(0.6);
  EXPECT_TRUE(log.Contains("There is no reward for this angle, please check angles"));
  // Still the value written for a missing key, so the amount of 3 was not paid.
  EXPECT_EQ(Stored("Money"), 100);
  EXPECT_TRUE(Interactable("KnifeHit/Canvas/HitButton")) << "the game goes on";
}

TEST_F(KnifeHitTest, OnlyTheBalancesTheWheelCanPayIntoAreShown) {
  OpenGame();
  Frames(1);
  // Gold, Energy and gems of kind 1 can be won with the template's own rewards; a balance outside
  // them stays hidden.
  for (const auto& [kind, shown] : std::vector<std::pair<std::string, bool>>{
           {"Gold", true}, {"Energy", true}, {"Gem1", true}, {"Life", false}, {"Money", false}, {"Gem4", false}})
    EXPECT_EQ(Find("KnifeHit/Canvas/Balances/" + kind).ActiveSelf(), shown) << kind;
}

TEST_F(KnifeHitTest, AGameOpenedOverOneClosingInTheSameFrameIsTheLiveOne) {
  Store().SetInt("Energy", 10);
  GameController& first = OpenGame();
  world.Destroy(&first.Object());
  // Instantiated directly, because Open would run a frame first and the instance is to be checked
  // before one passes.
  engine::SceneObject* second = world.Instantiate(engine::TemplateRef{"MiniGames/KnifeHit"});
  ASSERT_NE(second, nullptr);
  game = second->GetComponent<GameController>();
  EXPECT_EQ(GameController::ins(), game);
  // Lets the first game finish closing, which must not clear or replace the instance the second
  // has taken over.
  Frames(1);
  EXPECT_TRUE(ThrowUntilPopup()) << "the new wheel pays its own knife";
}

TEST_F(KnifeHitTest, ClosingWithoutARoomManagerLeavesTheGameOpen) {
  OpenGame();
  game->CloseGame();
  Frames(1);
  // After a frame in which a destroyed game would be gone, the static instance still points to
  // this one.
  EXPECT_EQ(GameController::ins(), game);
}

}  // namespace

// The video watched inside the game pays energy the open game lets the player use at once.
TEST_F(KnifeHitTest, AnEnergyOfferPaidWhileTheGameIsOpenLetsTheKnifeBeThrown) {
  Store().SetInt("Energy", 0);
  auto* economy = world.CreateObject("Economy").AddComponent<AdvancedGameManager>();
  OpenGame();
  Seconds(0.6);
  game->HitReward();
  ASSERT_FALSE(Interactable("KnifeHit/Canvas/HitButton")) << "refused for want of energy";
  economy->Get(CollactableType::Energy, 3);  // what the offer pays when its video ends
  Frames(1);
  EXPECT_EQ(game->totalEnergy, 3);
  EXPECT_EQ(TextAt("KnifeHit/Canvas/Balances/Energy/Amount"), "3");
  EXPECT_TRUE(Interactable("KnifeHit/Canvas/HitButton"));
  ASSERT_TRUE(ThrowUntilPopup()) << "the paid energy throws";
  EXPECT_EQ(game->totalEnergy, 3 - game->playCost);
  game->ClaimReward();
  Seconds(0.6);
  EXPECT_EQ(Stored("Energy"), 3 - game->playCost) << "the payment is kept, less the throw";
}
