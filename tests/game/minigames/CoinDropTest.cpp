/*
 * Plays the coin game from its template in a physics world and checks the coin's path, the slot it
 * reports and what the store receives. A round runs in a fixed order: seed the store, open the
 * game, drop the coin, wait until it has landed, claim. The coin's trigger callback fixes the slot
 * index in the controller, which shows the popup, and the claim pays out and readies the next
 * coin. Energy is charged at the drop, while the winnings reach the store only some time after the
 * claim.
 */
#include <set>

#include "ConsoleGameFixture.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/minigames/coindrop/CoinObject.h"
#include "game/minigames/coindrop/GameController.h"

using CoinDrop::GameController;
using CoinDrop::RewardEnum;

namespace {

class CoinDropTest : public ConsoleGameFixture {
 protected:
  // Opening writes default balances for missing keys, so values a test needs must be in the store
  // beforehand.
  GameController& OpenGame() {
    game = Open("MiniGames/CoinDrop").GetComponent<GameController>();
    return *game;
  }
  // Waits for the slots to be shown, holds the coin at local x and drops it.
  void DropAt(float x) {
    ASSERT_TRUE(RunUntil([&] { return Interactable("CoinDrop/Canvas/DropButton"); }, 1));
    // The coin is fetched from the controller at each drop, because a claim puts a new one at the
    // top. Only x changes; the height stays the game's own.
    engine::Transform& coin = game->coinObject->GetTransform();
    coin.SetLocalPosition({x, coin.LocalPosition().y, 0});
    game->DropCoin();
  }
  // True once the coin has entered a slot; it has to be false again for a new coin, or the loops
  // below would not wait.
  bool Landed() { return game->coinObject->GetComponent<CoinDrop::CoinObject>()->collisitonDetected; }

  GameController* game = nullptr;
};

TEST_F(CoinDropTest, OpeningWritesOnlyTheMissingBalances) {
  Store().SetInt("Energy", 4);
  OpenGame();
  EXPECT_EQ(Stored("Money"), 100);
  EXPECT_EQ(Stored("Energy"), 4);
  // Stored gives -999 for a missing key, so 0 proves that the key was written.
  EXPECT_EQ(Stored("totalMoney"), 0);
  EXPECT_EQ(Stored("totalGem2"), 0);
  EXPECT_EQ(TextAt("CoinDrop/Canvas/DropButton/Cost"), std::to_string(game->dropCost));
}

TEST_F(CoinDropTest, TheCoinTurnsAtItsTravelLimits) {
  OpenGame();
  game->maxXLimit = 100;
  game->minXLimit = -100;
  // The limit is tested before the move, and a step either moves by 10 or turns in place. So 95
  // goes on to 105, past the limit of 100, while 99.5 rounds to 100 and turns without moving.
  struct Case {
    float from;
    const char* direction;
    float to;
    const char* turnedTo;
  };
  // Moving "Left" goes towards +x until the nearest whole number reaches the limit.
  for (const Case c :
       {Case{95, "Left", 105, "Left"}, Case{100, "Left", 100, "Right"}, Case{98.5f, "Left", 108.5f, "Left"},
        Case{99.5f, "Left", 99.5f, "Right"}, Case{100.5f, "Left", 100.5f, "Right"}, Case{-95, "Right", -105, "Right"},
        Case{-100, "Right", -100, "Left"}}) {
    SCOPED_TRACE(testing::Message() << c.from << " " << c.direction);
    engine::Transform& coin = game->coinObject->GetTransform();
    coin.SetLocalPosition({c.from, 780, 0});
    game->moveDirection = c.direction;
    game->StepCoin();
    EXPECT_FLOAT_EQ(coin.LocalPosition().x, c.to);
    EXPECT_EQ(game->moveDirection, c.turnedTo);
  }
}

TEST_F(CoinDropTest, WithNothingInTheWayTheCoinFallsIntoTheSlotBelowIt) {
  Store().SetInt("Energy", 10);
  OpenGame();
  // Without pegs the fall is straight, so the release point alone decides the slot.
  for (engine::SceneObject* object : world.AllObjects())
    if (object->Name() == "Peg") world.Destroy(object);
  const float slotXs[] = {-280, -140, 0, 140, 280};
  for (int slot = 0; slot < 5; ++slot) {
    SCOPED_TRACE(slot);
    DropAt(slotXs[slot]);
    ASSERT_TRUE(RunUntil([&] { return Landed(); }, 4));
    EXPECT_EQ(game->CollectedRewardIndex(), slot);
    // Needed before the next drop: the claim is what makes the button usable again, and DropAt
    // waits for that.
    game->ClaimReward();
  }
}

TEST_F(CoinDropTest, FromAnyReleasePointThroughThePegsTheCoinLandsInASlot) {
  // A large balance, so the sweep does not end early for lack of energy.
  Store().SetInt("Energy", 100);
  OpenGame();
  std::set<int> reached;
  // Covers the whole travel range in tens, the width of one coin step, so the points resemble
  // those a player can release from.
  for (int x = game->minXLimit; x <= game->maxXLimit; x += 10) {
    SCOPED_TRACE(x);
    DropAt(static_cast<float>(x));
    // Waits longer than the test without pegs, since bouncing delays the landing.
    ASSERT_TRUE(RunUntil([&] { return Landed(); }, 8));
    reached.insert(game->CollectedRewardIndex());
    EXPECT_TRUE(game->popupPanel->ActiveSelf());
    game->ClaimReward();
  }
  EXPECT_EQ(reached.size(), 5u) << "every slot can be won";
}

TEST_F(CoinDropTest, OnlyTheFirstSlotTheCoinEntersCounts) {
  OpenGame();
  auto* coin = game->coinObject->GetComponent<CoinDrop::CoinObject>();
  engine::SceneObject& fourth = Find("CoinDrop/Board/Slot04/Bottom");
  engine::SceneObject& second = Find("CoinDrop/Board/Slot02/Bottom");
  // Calls the callback directly, so the order of entry is certain and no physics is involved. The
  // collider sits on a child of the slot, and Slot04 has index 3.
  coin->OnTriggerEnter2D(*fourth.GetComponent<engine::BoxCollider2D>());
  coin->OnTriggerEnter2D(*second.GetComponent<engine::BoxCollider2D>());
  EXPECT_EQ(game->CollectedRewardIndex(), 3);
  EXPECT_EQ(CoinDrop::CoinObject::SlotIndexOf("Slot05"), 4);
  // A name that is no slot gives -1 instead of a valid index.
  EXPECT_EQ(CoinDrop::CoinObject::SlotIndexOf("Wall"), -1);
}

TEST_F(CoinDropTest, ADropCostsEnergyAndTheSlotPaysIntoTheStore) {
  Store().SetInt("Energy", 1);
  Store().SetInt("Money", 10);
  OpenGame();
  // Gives all five slots the same reward, so the result does not depend on where the coin ends up.
  game->RewardSlots.assign(5, {RewardEnum::Gold, {}, "mg_coin", "mg_coin", 25});
  Seconds(0.6);
  DropAt(0);
  EXPECT_EQ(game->totalEnergy, 0) << "energy equal to the cost allows the drop";
  EXPECT_FALSE(Interactable("CoinDrop/Canvas/DropButton"));
  ASSERT_TRUE(RunUntil([&] { return Landed(); }, 4));
  EXPECT_EQ(TextAt("CoinDrop/Canvas/Popup/Panel/Amount"), "25");
  game->ClaimReward();
  // Waits out the half-second count-up, which writes the balances at its end: 10 + 25 = 35 for
  // Money.
  Seconds(0.6);
  EXPECT_EQ(Stored("Money"), 35);
  EXPECT_EQ(Stored("Energy"), 0);
  EXPECT_FALSE(Store().HasKey("money_total_count"));
  EXPECT_FALSE(game->popupPanel->ActiveSelf());
  EXPECT_TRUE(Interactable("CoinDrop/Canvas/DropButton"));
  EXPECT_EQ(game->coinObject->GetComponent<engine::Rigidbody2D>()->bodyType, engine::RigidbodyType2D::Kinematic)
      << "a new coin waits at the top";

  engine::LogCapture log;
  // Energy is now 0, so this drop must be refused before any state changes.
  game->DropCoin();
  EXPECT_TRUE(log.Contains("Player does not have enough gold."));
  EXPECT_TRUE(OfferOpen("NoEnergy"));
  EXPECT_FALSE(game->isDrop);
  EXPECT_TRUE(Interactable("CoinDrop/Canvas/DropButton")) << "the button stays as it was";
}

TEST_F(CoinDropTest, ASlotWithoutARewardPaysNothingAndTheGameGoesOn) {
  Store().SetInt("Energy", 5);
  OpenGame();
  // Keeps an amount of 25 beside the category None, to show that the category decides and the
  // amount is ignored.
  game->RewardSlots.assign(5, {RewardEnum::None, {}, "", "", 25});
  DropAt(0);
  ASSERT_TRUE(RunUntil([&] { return Landed(); }, 4));
  engine::LogCapture log;
  game->ClaimReward();
  Seconds(0.6);
  EXPECT_TRUE(log.Contains("Reward can not be given unless Reward Categorgy selected for this slot..."));
  EXPECT_EQ(Stored("Money"), 100);
  // The drop is still charged although the slot pays nothing.
  EXPECT_EQ(Stored("Energy"), 5 - game->dropCost);
}

}  // namespace
