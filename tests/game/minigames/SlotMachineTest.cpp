#include <set>
#include <tuple>

#include "ConsoleGameFixture.h"
#include "game/core/AdvancedGameManager.h"
#include "game/minigames/CameraDrag.h"
#include "game/minigames/slotmachine/Column.h"
#include "game/minigames/slotmachine/GameController.h"

using SlotMachine::Column;
using SlotMachine::GameController;
using SlotMachine::RewardEnum;

namespace {

class SlotMachineTest : public ConsoleGameFixture {
 protected:
  GameController& OpenMachine() {
    machine = Open("MiniGames/SlotMachine").GetComponent<GameController>();
    return *machine;
  }
  Column& Reel(int i) { return *machine->rows[static_cast<std::size_t>(i)]; }
  // Pulls and plays on until the reels have stopped and the machine has looked at them.
  void PullAndWait() {
    machine->CheckResults();
    // A failed ASSERT leaves only this helper, so the calling test still goes on to its own
    // checks.
    ASSERT_TRUE(RunUntil([&] { return !machine->gameStarted; }, 10));
  }
  bool ReelsEqual() { return Reel(0).currentSlot == Reel(1).currentSlot && Reel(1).currentSlot == Reel(2).currentSlot; }

  GameController* machine = nullptr;
};

TEST_F(SlotMachineTest, OpeningWritesTheMissingBalancesAndThePayTable) {
  OpenMachine();
  // The test stores nothing beforehand, so 100 and 0 are what opening puts there.
  EXPECT_EQ(Stored("Money"), 100);
  EXPECT_EQ(Stored("totalDiamond"), 0);
  EXPECT_EQ(TextAt("SlotMachine/Canvas/PullButton/Cost"), std::to_string(machine->pullCost));
  EXPECT_EQ(TextAt("SlotMachine/PayTable/Row6/ValueCanvas/Value"),
            "=" + std::to_string(machine->SlotTypes[6].rewardValue));
  Seconds(0.6);
  EXPECT_EQ(TextAt("SlotMachine/Canvas/Balances/Coin/Amount"), "100");
}

TEST_F(SlotMachineTest, AReelStepsDownARowAndFromTheLastBackToTheFirst) {
  OpenMachine();
  Column& reel = Reel(0);
  // Rows lie 150 apart, so seven of them span 0 to -900, and the step from -900 wraps to 0 instead
  // of going on to -1050. The z of 3 set before each step shows that Step also puts the reel back
  // to depth 0.
  const std::pair<float, float> cases[] = {{0, -150}, {-150, -300}, {-750, -900}, {-900, 0}};
  for (const auto& [from, to] : cases) {
    reel.GetTransform().SetLocalPosition({reel.GetTransform().LocalPosition().x, from, 3});
    reel.Step();
    EXPECT_FLOAT_EQ(reel.GetTransform().LocalPosition().y, to) << from;
    EXPECT_FLOAT_EQ(reel.GetTransform().LocalPosition().z, 0);
  }
}

TEST_F(SlotMachineTest, ACertainWinSteersAllThreeReelsOntoTheChosenSymbol) {
  Store().SetInt("Money", 10000);
  OpenMachine();
  machine->chanceRatio = 100;
  std::set<int> chosen;
  for (int pull = 0; pull < 12; ++pull) {
    SCOPED_TRACE(pull);
    PullAndWait();
    EXPECT_TRUE(machine->nextSlotSelected);
    EXPECT_TRUE(ReelsEqual());
    EXPECT_EQ(Reel(0).currentSlot, machine->nextSlotIndex);
    // The popup is waited for separately, because gameStarted can fall before it is shown.
    ASSERT_TRUE(RunUntil([&] { return machine->popupPanel->ActiveSelf(); }, 0.6));
    EXPECT_EQ(TextAt("SlotMachine/Canvas/Popup/Panel/Amount"),
              std::to_string(machine->SlotTypes[static_cast<std::size_t>(machine->nextSlotIndex)].rewardValue));
    chosen.insert(machine->nextSlotIndex);
    machine->ClaimReward();
  }
  EXPECT_GE(chosen.size(), 3u) << "the symbol is drawn by its chance";
}

TEST_F(SlotMachineTest, TheWinningSymbolIsTheFirstWhoseChanceReachesTheDraw) {
  Store().SetInt("Money", 10000);
  OpenMachine();
  machine->chanceRatio = 100;
  for (std::uint64_t seed : {1u, 2u, 3u, 5u, 8u, 13u}) {
    SCOPED_TRACE(seed);
    // The machine draws the win, then the symbol: replay the same two draws.
    engine::Random::Seed(seed);
    // This value is thrown away, but it has to be drawn: it stands for the win draw, which comes
    // before the symbol draw in the machine's sequence.
    engine::Random::Range(0, 100);
    const int draw = engine::Random::Range(0, 100);
    // Walks to the first symbol whose chance is at least the draw. A draw of 20 passes over a
    // chance of 10 and stops at one of 20 or more. The loop has no bound of its own, so some
    // symbol's chance must reach the draw.
    int expected = 0;
    while (machine->SlotTypes[static_cast<std::size_t>(expected)].rewardChance < draw) ++expected;
    // The same seed again gives the machine the two numbers just replayed, so nothing else may
    // draw between this line and the pull.
    engine::Random::Seed(seed);
    machine->CheckResults();
    EXPECT_EQ(machine->nextSlotIndex, expected) << "draw " << draw;
    ASSERT_TRUE(RunUntil([&] { return machine->popupPanel->ActiveSelf(); }, 10));
    machine->ClaimReward();
  }
}

TEST_F(SlotMachineTest, WithoutAChanceTheReelsStopEachAtRandom) {
  Store().SetInt("Money", 10000);
  OpenMachine();
  machine->chanceRatio = 0;
  int matches = 0;
  std::set<std::tuple<int, int, int>> stops;
  for (int pull = 0; pull < 20; ++pull) {
    // Each reel turns on from the slot it stopped at, so the expected stop is counted from here
    // and not from the first row.
    const int before[] = {Reel(0).currentSlot, Reel(1).currentSlot, Reel(2).currentSlot};
    PullAndWait();
    EXPECT_FALSE(machine->nextSlotSelected);
    for (int i = 0; i < 3; ++i) {
      // The shift lies in a half-open range, minimum included and maximum excluded. The stop wraps
      // over seven slots: from slot 5 a shift of 9 gives 14 % 7 = 0.
      EXPECT_GE(Reel(i).randomValue, Reel(i).minShiftCount);
      EXPECT_LT(Reel(i).randomValue, Reel(i).maxShiftCount);
      EXPECT_EQ(Reel(i).currentSlot, (before[i] + Reel(i).randomValue) % 7);
    }
    stops.insert({Reel(0).currentSlot, Reel(1).currentSlot, Reel(2).currentSlot});
    // Three reels can still match by luck with no win drawn, and that pays too, so the popup has
    // to be claimed before the next pull. Without a match the button must be usable again at once.
    if (ReelsEqual()) {
      ++matches;
      ASSERT_TRUE(RunUntil([&] { return machine->popupPanel->ActiveSelf(); }, 0.6));
      machine->ClaimReward();
    } else {
      EXPECT_TRUE(Interactable("SlotMachine/Canvas/PullButton"));
    }
  }
  EXPECT_GT(stops.size(), 10u);
  EXPECT_LT(matches, 20);
}

TEST_F(SlotMachineTest, ThreeEqualReelsPayTheSymbolTheyShow) {
  Store().SetInt("Money", 50);
  OpenMachine();
  machine->chanceRatio = 0;
  // Symbol 6 is a wrong answer on purpose: it must be replaced by what the reels show, slot 0.
  machine->nextSlotIndex = 6;  // left from an earlier win
  // A reel at slot 3 gets 7 + 4 = 11 steps, and (3 + 11) % 7 = 0. One already at slot 0 gets a
  // full turn of 7.
  for (int i = 0; i < 3; ++i) {
    // Each reel turns on to the first row, wherever it starts.
    Reel(i).minShiftCount = 7 + (7 - Reel(i).currentSlot) % 7;
    // The maximum is excluded, so a range one wide leaves a single possible shift.
    Reel(i).maxShiftCount = Reel(i).minShiftCount + 1;
  }
  Seconds(0.6);
  PullAndWait();
  ASSERT_TRUE(ReelsEqual());
  EXPECT_EQ(machine->nextSlotIndex, 0);
  ASSERT_TRUE(RunUntil([&] { return machine->popupPanel->ActiveSelf(); }, 0.6));
  machine->ClaimReward();
  Seconds(0.6);
  EXPECT_EQ(Stored("Money"), 50 - machine->pullCost + machine->SlotTypes[0].rewardValue);
  EXPECT_FALSE(Store().HasKey("money_total_count"));
}

TEST_F(SlotMachineTest, PullsCostMoneyAndDiamondsPayTheirOwnBalance) {
  OpenMachine();
  Seconds(0.6);
  machine->currentCoin = machine->pullCost;
  machine->chanceRatio = 100;
  // Every symbol becomes the same four-diamond win, so the outcome does not depend on which one is
  // drawn.
  for (auto& symbol : machine->SlotTypes) symbol = {RewardEnum::Diamond, 4, 100, "mg_diamond"};
  PullAndWait();
  EXPECT_EQ(machine->currentCoin, 0) << "exactly the cost spins";
  EXPECT_EQ(Stored("Money"), 0) << "the charge is stored at once";
  ASSERT_TRUE(RunUntil([&] { return machine->popupPanel->ActiveSelf(); }, 0.6));
  machine->DoubleReward();
  Seconds(0.6);
  // Doubling pays 4 * 2 = 8 diamonds, and the multiplier must then be back at 1 or the next reward
  // would be doubled as well.
  EXPECT_EQ(Stored("totalDiamond"), 8);
  EXPECT_EQ(machine->rewardMultiplier, 1);

  engine::LogCapture log;
  // The coins are now at 0, so this pull is refused: the offer opens, the reels stay still and
  // both controls are locked.
  machine->CheckResults();
  EXPECT_TRUE(log.Contains("Player does not have enough gold."));
  EXPECT_TRUE(OfferOpen("NoMoney"));
  EXPECT_FALSE(machine->gameStarted);
  EXPECT_FALSE(Interactable("SlotMachine/Canvas/PullButton"));
  EXPECT_FALSE(Interactable("SlotMachine/Canvas/PullHandle"));
}

TEST_F(SlotMachineTest, ASymbolWithoutACategoryPaysNothing) {
  Store().SetInt("Money", 100);
  OpenMachine();
  machine->chanceRatio = 100;
  for (auto& symbol : machine->SlotTypes) symbol = {RewardEnum::None, 4, 100, ""};
  Seconds(0.6);
  PullAndWait();
  ASSERT_TRUE(RunUntil([&] { return machine->popupPanel->ActiveSelf(); }, 0.6));
  // Capturing starts after the popup is up, so the message found below was logged by the claim and
  // not by the pull.
  engine::LogCapture log;
  machine->ClaimReward();
  Seconds(0.6);
  EXPECT_TRUE(
      log.Contains("Reward can not be given unless Reward Categorgy selected for this slot... Here slot index: "));
  // The cost of the pull is not given back when the symbol pays nothing.
  EXPECT_EQ(Stored("Money"), 100 - machine->pullCost);
  EXPECT_TRUE(Interactable("SlotMachine/Canvas/PullButton"));
}

}  // namespace

TEST_F(SlotMachineTest, AMoneyOfferPaidWhileTheMachineIsOpenLetsItBePulled) {
  Store().SetInt("Money", 0);
  auto* economy = world.CreateObject("Economy").AddComponent<AdvancedGameManager>();
  OpenMachine();
  Seconds(0.6);
  machine->CheckResults();
  ASSERT_FALSE(Interactable("SlotMachine/Canvas/PullButton")) << "refused for want of money";
  economy->Get(CollactableType::Money, machine->pullCost - 1);
  EXPECT_FALSE(Interactable("SlotMachine/Canvas/PullButton")) << "still short by one";
  economy->Get(CollactableType::Money, 1);
  EXPECT_EQ(machine->currentCoin, machine->pullCost);
  EXPECT_TRUE(Interactable("SlotMachine/Canvas/PullButton"));
  EXPECT_TRUE(Interactable("SlotMachine/Canvas/PullHandle"));
}

TEST_F(SlotMachineTest, APullThatWinsNothingSaysSoForAMomentAndAWinDoesNot) {
  Store().SetInt("Money", 10000);
  OpenMachine();
  machine->chanceRatio = 0;
  engine::SceneObject& noWin = Find("SlotMachine/Canvas/NoWin");
  bool sawLoss = false;
  for (int pull = 0; pull < 20 && !sawLoss; ++pull) {
    PullAndWait();
    if (ReelsEqual()) {
      EXPECT_FALSE(noWin.ActiveSelf()) << "a win opens its popup instead";
      ASSERT_TRUE(RunUntil([&] { return machine->popupPanel->ActiveSelf(); }, 0.6));
      machine->ClaimReward();
      continue;
    }
    sawLoss = true;
    EXPECT_TRUE(noWin.ActiveSelf());
    EXPECT_EQ(TextAt("SlotMachine/Canvas/NoWin"), "No luck this time");
    Seconds(1.4);
    EXPECT_TRUE(noWin.ActiveSelf());
    Seconds(0.2);
    EXPECT_FALSE(noWin.ActiveSelf()) << "gone after its moment";
  }
  ASSERT_TRUE(sawLoss);
  noWin.SetActive(true);
  machine->CheckResults();  // the next pull takes the line away at once
  EXPECT_FALSE(noWin.ActiveSelf());
}

// "Swipe sideways to see the prizes" stands while the machine is in view, not the prizes.
TEST_F(SlotMachineTest, TheSwipeHintGoesOnceThePrizesAreInView) {
  OpenMachine();
  auto* drag = Find("SlotMachine/ScreenCamera").GetComponent<CameraDrag>();
  ASSERT_NE(drag, nullptr);
  engine::SceneObject& hint = Find("SlotMachine/Canvas/Hint");
  EXPECT_TRUE(hint.ActiveSelf()) << "the machine in view";
  drag->MoveCamera(-(drag->maxX - drag->minX));  // a swipe to the left all the way: the prize table
  EXPECT_FALSE(hint.ActiveSelf());
  drag->MoveCamera(drag->maxX - drag->minX);
  EXPECT_TRUE(hint.ActiveSelf()) << "back on the machine";
}
