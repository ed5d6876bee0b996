// Rilo's room: the console's start sequence holding the night countdown, the
// console games made and closed by their own close buttons, the kitchen's cooking
// game for energy, and the achievement for having played all four.
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "game/core/GameData.h"
#include "game/minihouse/CookingGameManager.h"
#include "game/roomflow/GameManager.h"
#include "game/services/AchievementsController.h"
#include "game/tasks/TaskTimer.h"
#include "tests/game/GameFixture.h"

using namespace engine;

namespace {

// The console's background, menu and camera start inactive, so the tests can watch each one being
// switched on. The camera has a state named StartPlayStation beside Idle, which the start sequence
// must select. The room refers to scene objects by path and to the three console games by
// template, so those games do not exist until they are started.
constexpr const char* SCENE = R"({ "objects": [
  { "template": "Services" },
  { "name": "Economy", "components": [ { "class": "AdvancedGameManager" } ] },
  { "name": "HUD", "layer": 5, "components": [ { "class": "Canvas" },
      { "class": "GameCanvas", "fields": { "Panel_GameUI": "HUD/GameUI" } } ],
    "children": [ { "name": "GameUI" } ] },
  { "name": "Console", "children": [
    { "name": "TVBackground", "active": false },
    { "name": "GameMenu", "active": false },
    { "name": "StartCamera", "active": false, "components": [ { "class": "Camera" },
        { "class": "Animator", "fields": { "controller": { "states": [
          { "name": "Idle" }, { "name": "StartPlayStation" } ] } } } ] } ] },
  { "template": "Cooking/CookingGame", "name": "CookingGame" },
  { "name": "Room", "components": [ { "class": "GameManager", "fields": {
      "cookingGameManager": "CookingGame",
      "playStationTVBackgroundCanvas": "Console/TVBackground", "playStationGameCanvas": "Console/GameMenu",
      "playStationStartCamera": "Console/StartCamera",
      "CointDropGameTemplate": "MiniGames/CoinDrop", "KnifeHitGameTemplate": "MiniGames/KnifeHit",
      "SlotMachineGameTemplate": "MiniGames/SlotMachine" } } ] } ] })";

// Loads the scene above and gives the tests short ways to ask what is visible and what has been
// achieved.
class RoomFlow : public GameFixture {
 protected:
  void Load() {
    ASSERT_TRUE(content.LoadSceneText(world, SCENE, "room.json"));
    Frames(1);
    room = world.FindFirst<GameManager>();
    ASSERT_NE(room, nullptr);
  }
  bool Active(const char* path) const {
    SceneObject* object = FindObjectAt(world, path);
    // A path that leads to no object counts as inactive, as does an object whose parent is
    // switched off.
    return object && object->ActiveInHierarchy();
  }
  bool MiniGamesAchieved() { return GameData::Instance()->IsAchievementCompleted(AchievementsController::MiniGames); }
  // The slicing game's last vegetable cut.
  void FinishCooking() {
    Frames(1);
    // Ends the game directly instead of playing it through, so the room's reaction to the end can
    // be tested alone.
    world.FindFirst<CookingGameManager>()->EndGame();
  }

  GameManager* room = nullptr;
};

TEST_F(RoomFlow, TheConsoleOpensThroughItsCameraAndHoldsTheCountdownUntilClosed) {
  Load();
  TaskTimer& timer = TaskTimer::Instance();
  timer.StartTimer(100);
  Seconds(1);
  // Taken after the timer has run for a second, so later comparisons start from a clock known to
  // be counting.
  const float before = timer.remainingTime;

  room->StartPlayStation();
  EXPECT_TRUE(Active("Console/TVBackground"));
  EXPECT_TRUE(Active("Console/StartCamera"));
  EXPECT_EQ(FindObjectAt(world, "Console/StartCamera")->GetComponent<Animator>()->CurrentState(), "StartPlayStation");
  EXPECT_FALSE(Active("HUD/GameUI"));
  // The checks fall at 2.4, 2.6 and 3.1 s after the start. The menu appears between the first two
  // while the background is still up, and only by the last one have background and camera gone and
  // the HUD returned, so the stages overlap without a gap.
  Seconds(2.4);
  EXPECT_FALSE(Active("Console/GameMenu")) << "the menu waits for the camera's move";
  Seconds(0.2);
  EXPECT_TRUE(Active("Console/GameMenu"));
  EXPECT_TRUE(Active("Console/TVBackground"));
  Seconds(0.5);
  EXPECT_FALSE(Active("Console/TVBackground"));
  EXPECT_FALSE(Active("Console/StartCamera"));
  EXPECT_TRUE(Active("HUD/GameUI"));

  // The countdown must stay held while the menu is open, not just during the camera's move.
  // Closing the menu releases it, and the second that follows costs one second of the timer.
  Seconds(30);
  EXPECT_FLOAT_EQ(timer.remainingTime, before);
  room->ClosePlayStation();
  EXPECT_FALSE(Active("Console/GameMenu"));
  EXPECT_FLOAT_EQ(timer.remainingTime, before);
  Seconds(1);
  EXPECT_NEAR(timer.remainingTime, before - 1, 0.02);
}

struct ConsoleGame {
  const char* start;  // the room's operation that starts it
  const char* playedKey;
  const char* controller;  // the game's class with its close button's CloseGame
};

// The three games share one test body, with the differing names passed in as strings; that is why
// the start and close operations are invoked by name.
class ConsoleGames : public RoomFlow, public testing::WithParamInterface<ConsoleGame> {};

TEST_P(ConsoleGames, AGameIsMadeFromItsTemplateAndItsCloseButtonBringsTheMenuBack) {
  Load();
  // Opened by hand to skip the start sequence; the game's start then has a visible menu to hide.
  FindObjectAt(world, "Console/GameMenu")->SetActive(true);
  std::string error;
  ASSERT_TRUE(InvokeMethod(*room, GetParam().start, {}, error)) << error;
  // A game counts as played from its start, before anything happens in it.
  EXPECT_EQ(Store().GetInt(GetParam().playedKey, 0), 1);
  ASSERT_TRUE(room->_initedGame);
  EXPECT_FALSE(Active("Console/GameMenu"));
  EXPECT_FALSE(Active("HUD/GameUI"));
  Frames(2);
  Component* controller = FindFirstByClass(world, GetParam().controller);
  ASSERT_NE(controller, nullptr);
  ASSERT_TRUE(InvokeMethod(*controller, "CloseGame", {}, error)) << error;
  EXPECT_FALSE(room->_initedGame);
  EXPECT_TRUE(Active("Console/GameMenu"));
  // Closing clears the flag and shows the menu at once, but the game's objects are looked for only
  // after another frame, when their removal has taken effect.
  Frames(1);
  EXPECT_EQ(FindFirstByClass(world, GetParam().controller), nullptr) << "the game is gone";
  // One game out of the four must not be enough.
  EXPECT_FALSE(MiniGamesAchieved());
}

INSTANTIATE_TEST_SUITE_P(
    EachOfTheThree, ConsoleGames,
    testing::Values(ConsoleGame{"StartCoinDropGame", "is_coin_drop_mini_game_played", "CoinDrop.GameController"},
                    ConsoleGame{"StartKnifeHitGame", "is_knife_mini_game_played", "KnifeHit.GameController"},
                    ConsoleGame{"StartSlotMachineGame", "is_slot_machine_mini_game_played",
                                "SlotMachine.GameController"}));

TEST_F(RoomFlow, ASecondGameStartedOverAnOpenOneReplacesIt) {
  Load();
  room->StartKnifeHitGame();
  Frames(1);
  // The first game is deliberately left open. Its controller must be gone a frame later, or two
  // games would run at once, and the single close that follows must then remove the second.
  room->StartSlotMachineGame();
  Frames(1);
  EXPECT_EQ(FindFirstByClass(world, "KnifeHit.GameController"), nullptr);
  EXPECT_NE(FindFirstByClass(world, "SlotMachine.GameController"), nullptr);
  room->ClosePlayStationGameStarted();
  Frames(1);
  EXPECT_EQ(FindFirstByClass(world, "SlotMachine.GameController"), nullptr);
}

TEST_F(RoomFlow, CookingWithTooLittleEnergyStillStartsAndPaysWhenItEnds) {
  Store().SetInt("Energy", 0);
  Store().SetInt("Money", 5);
  Load();
  TaskTimer& timer = TaskTimer::Instance();
  timer.StartTimer(60);
  room->StartCookingGame();
  // The default of -1 differs from the stored 0, so this also shows that the key is present and
  // that energy did not go below zero.
  EXPECT_EQ(Store().GetInt("Energy", -1), 0);
  // The countdown is paused and the HUD hidden for as long as cooking lasts; its end undoes both,
  // pays 200 and records the game as passed.
  EXPECT_TRUE(timer.isPaused);
  EXPECT_FALSE(Active("HUD/GameUI"));
  FinishCooking();
  EXPECT_EQ(Store().GetInt("Money"), 5 + 200);
  EXPECT_EQ(Store().GetInt("is_cooking_mini_game_passed", 0), 1);
  EXPECT_FALSE(timer.isPaused);
  EXPECT_TRUE(Active("HUD/GameUI"));
}

TEST_F(RoomFlow, CookingSpendsOneEnergyFromAFullerStore) {
  Store().SetInt("Energy", 4);
  Load();
  // The cost is taken at the start, 4 - 1 = 3, without waiting for the game to end.
  room->StartCookingGame();
  EXPECT_EQ(Store().GetInt("Energy"), 3);
}

TEST_F(RoomFlow, TheAchievementComesWithWhicheverOfTheFourCompletesTheSet) {
  Load();
  // Cooking first: the last console game's start completes the set.
  room->StartCookingGame();
  FinishCooking();
  // The console games are started one over another without closing, since their start alone counts
  // towards the set.
  room->StartCoinDropGame();
  room->StartKnifeHitGame();
  EXPECT_FALSE(MiniGamesAchieved());
  room->StartSlotMachineGame();
  EXPECT_TRUE(MiniGamesAchieved());
}

TEST_F(RoomFlow, TheAchievementWaitsForCookingToEndWhenTheConsoleGamesCameFirst) {
  Load();
  room->StartCoinDropGame();
  room->StartKnifeHitGame();
  room->StartSlotMachineGame();
  room->StartCookingGame();
  // With the three console games already counted, cooking is the last one open, and it counts only
  // when it ends. The check for a full set therefore has to run at the end of cooking as well as
  // at the start of a console game.
  EXPECT_FALSE(MiniGamesAchieved()) << "starting cooking is not finishing it";
  FinishCooking();
  EXPECT_TRUE(MiniGamesAchieved());
}

TEST_F(RoomFlow, MissingPiecesAreLoggedAndSkipped) {
  ASSERT_TRUE(content.LoadSceneText(world, R"({ "objects": [ { "template": "Services" },
      { "name": "Room", "components": [ { "class": "GameManager" } ] } ] })",
                                    "bare.json"));
  LogCapture log;
  Frames(1);
  GameManager* bare = world.FindFirst<GameManager>();
  bare->StartPlayStation();
  bare->StartKnifeHitGame();
  bare->StartCookingGame();
  // Long enough to pass the whole start sequence of about three seconds, so its delayed steps also
  // meet the unset fields. The close calls afterwards must cope with nothing being open.
  Seconds(3.5);
  bare->ClosePlayStationGameStarted();
  bare->ClosePlayStation();
  EXPECT_TRUE(log.Contains("playStationStartCamera is not set"));
  EXPECT_TRUE(log.Contains("KnifeHitGameTemplate is not set"));
  EXPECT_TRUE(log.Contains("cookingGameManager is not set"));
  EXPECT_FALSE(bare->_initedGame);
  // None of the failed starts may leave the countdown paused, since no game would ever end to
  // resume it.
  EXPECT_FALSE(TaskTimer::Instance().isPaused);
}

}  // namespace
