// The console games' sounds, heard through the mixer as each game is played from
// its template: the wheel and the reels loop while they turn, the knife's hit and
// the coin's bounces sound as they happen, and each result ends on a win or a loss.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ConsoleGameFixture.h"
#include "game/minigames/ConsoleSounds.h"
#include "game/minigames/coindrop/CoinObject.h"
#include "game/minigames/coindrop/GameController.h"
#include "game/minigames/knifehit/GameController.h"
#include "game/minigames/knifehit/Knife.h"
#include "game/minigames/slotmachine/Column.h"
#include "game/minigames/slotmachine/GameController.h"

namespace {

class ConsoleSoundsTest : public ConsoleGameFixture {
 protected:
  // Plays frames until `done` holds (or `seconds` pass), noting each clip as it starts.
  template <class F>
  bool Listen(F done, double seconds) {
    for (int frame = 0; frame <= static_cast<int>(seconds / FRAME); ++frame) {
      audio.Mixer()->Visit([&](const engine::VoiceView& voice) {
        if (_seen.insert(voice.id).second) started.push_back(voice.clip->Name());
      });
      if (done()) return true;
      Frames(1);
    }
    return false;
  }
  bool Sounding(const std::string& clip) {
    bool found = false;
    audio.Mixer()->Visit([&](const engine::VoiceView& voice) { found = found || voice.clip->Name() == clip; });
    return found;
  }
  int Count(const std::string& clip) const {
    return static_cast<int>(std::count(started.begin(), started.end(), clip));
  }

  std::vector<std::string> started;

 private:
  std::set<engine::VoiceId> _seen;
};

}  // namespace

TEST_F(ConsoleSoundsTest, TheKnifeGamesWheelTurnsAudiblyTheKnifeHitsAndTheResultIsAWinOrALoss) {
  Store().SetInt("Energy", 40);
  auto* game = Open("MiniGames/KnifeHit").GetComponent<KnifeHit::GameController>();
  ASSERT_NE(ConsoleSounds::Of(*game), nullptr);
  ASSERT_TRUE(Listen([&] { return Sounding("console_wheel"); }, 0.1)) << "the wheel turns from the start";
  game->HitReward();
  ASSERT_TRUE(Listen([&] { return game->popupPanel->ActiveSelf(); }, 6));
  EXPECT_EQ(Count("console_hit"), 1);
  EXPECT_FALSE(Sounding("console_wheel")) << "the wheel fell silent as it stopped";
  const int amount = game->Rewards[static_cast<std::size_t>(game->rewardIndex)].rewardAmount;
  EXPECT_EQ(Count(amount > 0 ? "console_win" : "console_loss"), 1);
  EXPECT_EQ(Count(amount > 0 ? "console_loss" : "console_win"), 0);
}

TEST_F(ConsoleSoundsTest, TheCoinBouncesOffThePegsUntilItLandsAndNotAfter) {
  Store().SetInt("Energy", 100);
  auto* game = Open("MiniGames/CoinDrop").GetComponent<CoinDrop::GameController>();
  auto* coin = game->coinObject->GetComponent<CoinDrop::CoinObject>();
  ASSERT_TRUE(RunUntil([&] { return Interactable("CoinDrop/Canvas/DropButton"); }, 1));
  game->DropCoin();
  ASSERT_TRUE(Listen([&] { return coin->collisitonDetected; }, 8));
  const int bounces = Count("console_bounce");
  EXPECT_GE(bounces, 2) << "through the pegs";
  const int amount = game->RewardSlots[static_cast<std::size_t>(game->CollectedRewardIndex())].rewardAmount;
  Listen([] { return false; }, 1);
  EXPECT_EQ(Count(amount > 0 ? "console_win" : "console_loss"), 1);
  EXPECT_EQ(Count("console_bounce"), bounces) << "a landed coin is quiet";
}

TEST_F(ConsoleSoundsTest, TheReelsRattleWhileTheyTurnAndStopWithTheResult) {
  Store().SetInt("Money", 50);
  auto* machine = Open("MiniGames/SlotMachine").GetComponent<SlotMachine::GameController>();
  machine->chanceRatio = 0;
  Seconds(0.6);
  machine->CheckResults();
  ASSERT_TRUE(Listen([&] { return Sounding("console_reels"); }, 0.1));
  ASSERT_TRUE(Listen([&] { return !machine->gameStarted; }, 10));
  EXPECT_FALSE(Sounding("console_reels"));
  EXPECT_EQ(Count("console_win") + Count("console_loss"), 1);
  const auto& reels = machine->rows;
  const bool matched = reels[0]->currentSlot == reels[1]->currentSlot && reels[1]->currentSlot == reels[2]->currentSlot;
  EXPECT_EQ(Count("console_win"), matched ? 1 : 0);
}
