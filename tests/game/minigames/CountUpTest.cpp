/*
 * Checks the routine that runs displayed balances up to their totals and then stores them,
 * together with the loader that fills in missing keys. LoadBalances sets the totals from the
 * store, and CountUp then runs as a routine of the owning component, advancing as frames pass.
 */
#include "ConsoleGameFixture.h"
#include "game/minigames/ConsoleGame.h"

namespace {

// A component to own the routine, with one balance and its display.
class Wallet : public engine::Component {
 public:
  int total = 0, previous = 0;
  engine::Ref<engine::Text> display;
  // Hands out pointers to this component's fields, so the routine sees later changes and the
  // component must outlive it. The 100 is the value for a missing key.
  std::vector<minigames::Balance> Balances() { return {{"Money", 100, &total, &previous, &display}}; }
};

class CountUpTest : public ConsoleGameFixture {
 protected:
  CountUpTest() {
    wallet = world.CreateObject("Wallet").AddComponent<Wallet>();
    wallet->display = wallet->Object().AddComponent<engine::Text>();
  }
  std::string Shown() const { return wallet->display->text; }

  Wallet* wallet = nullptr;
};

TEST_F(CountUpTest, TheDisplayRunsFromThePreviousValueToTheTotalInHalfASecondThenTheStoreTakesIt) {
  Store().SetInt("Money", 40);
  minigames::LoadBalances(wallet->Balances());
  EXPECT_EQ(wallet->total, 40);
  // Sets a range of 10 to 40, whose midpoint is the 25 expected after a quarter of a second.
  wallet->previous = 10;
  wallet->StartRoutine(minigames::CountUp(wallet->Balances(), false));
  Frames(1);
  const int early = std::stoi(Shown());
  Seconds(0.25);
  const int halfway = std::stoi(Shown());
  EXPECT_GE(early, 10);
  EXPECT_GT(halfway, early);
  EXPECT_NEAR(halfway, 25, 2) << "half the way after a quarter of a second";
  wallet->total = 55;  // a change while counting reaches the store at the end
  EXPECT_EQ(Stored("Money"), 40);
  Seconds(0.3);
  EXPECT_EQ(Shown(), "55");
  EXPECT_EQ(wallet->previous, 55);
  EXPECT_EQ(Stored("Money"), 55);
}

TEST_F(CountUpTest, AMissingKeyIsWrittenWithItsMissingValueAndAnUnchangedBalanceCanBeLeftAlone) {
  minigames::LoadBalances(wallet->Balances());
  EXPECT_EQ(Stored("Money"), 100);
  // With no difference left, the flag passed as true keeps the routine from touching the text
  // until the end.
  wallet->previous = wallet->total;
  wallet->display->text = "untouched";
  wallet->StartRoutine(minigames::CountUp(wallet->Balances(), true));
  Seconds(0.25);
  EXPECT_EQ(Shown(), "untouched");
  Seconds(0.3);
  EXPECT_EQ(Shown(), "100") << "at the end every display shows its total";
}

}  // namespace
