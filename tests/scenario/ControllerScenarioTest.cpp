// A game controller and the player's own keys through the real executable: the
// pad walks, pauses and works the menus; a key rebound at one launch plays at the next.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/scenario/RunOutput.h"

namespace {

using namespace scenario;

std::vector<std::string> Headless(const ScenarioFolder& folder, std::vector<std::string> more) {
  std::vector<std::string> arguments = {"--headless", "--data-dir", (folder.path / "data").string()};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

}  // namespace

// Start pauses; the first D-pad press shows the focus on Continue and A presses it,
// without the A also making the player jump when it is let go in play.
TEST(ControllerScenario, ThePadsStickWalksStartPausesAndAResumesOnTheFocusedButton) {
  ScenarioFolder folder;
  const auto script = folder.Write("pad.jsonl",
                                   "{\"at\": 0.5, \"pad_axis\": \"lefty\", \"value\": -1.0}\n"
                                   "{\"at\": 2.5, \"pad_axis\": \"lefty\", \"value\": 0}\n"
                                   "{\"at\": 2.6, \"pad_down\": \"start\"}\n"
                                   "{\"at\": 2.7, \"pad_up\": \"start\"}\n"
                                   "{\"at\": 2.8, \"pad_down\": \"dpdown\"}\n"
                                   "{\"at\": 2.9, \"pad_up\": \"dpdown\"}\n"
                                   "{\"at\": 3.0, \"pad_down\": \"a\"}\n"
                                   "{\"at\": 3.1, \"pad_up\": \"a\"}\n");
  const GameRun run = RunGame(folder, Headless(folder, {"--scene", "2", "--dump-objects", "--seconds", "3.3",
                                                        "--input-script", script.string()}));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const nlohmann::json dump = LastDump(run, true);
  // It starts at z 2.2 facing the door wall (inner face at z = -3), as the keys walk it.
  const double z = FindObject(dump, "Player")["position"][2];
  EXPECT_LT(z, 2.2 - 3.0) << "walked less than 3 m in 2 s";
  EXPECT_GT(z, -3.0);
  EXPECT_FALSE(bool(FindObject(dump, "HUD/Pause")["active"]));
  // Paused from 2.6 s to 3.0 s of the run's 3.3.
  EXPECT_NEAR(double(dump["gameTime"]), 2.9, 0.05) << "the clock stood still while paused, and runs again";
  // Where the body stands on the floor, from a run that does nothing.
  const GameRun standing = RunGame(folder, Headless(folder, {"--scene", "2", "--dump-objects", "--seconds", "0.5"}));
  const double floorY = FindObject(LastDump(standing, true), "Player")["position"][1];
  EXPECT_NEAR(double(FindObject(dump, "Player")["position"][1]), floorY, 0.05) << "the A that resumed jumped";
  EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
}

// A fresh store shows no Continue: the first control the focus meets is New game,
// and A presses it as a click would.
TEST(ControllerScenario, ThePadWorksTheMainMenu) {
  ScenarioFolder folder;
  const auto script = folder.Write("menu.jsonl",
                                   "{\"at\": 0.5, \"pad_down\": \"dpdown\"}\n"
                                   "{\"at\": 0.6, \"pad_up\": \"dpdown\"}\n"
                                   "{\"at\": 0.8, \"pad_down\": \"a\"}\n"
                                   "{\"at\": 0.9, \"pad_up\": \"a\"}\n");
  const GameRun run = RunGame(folder, Headless(folder, {"--seconds", "4", "--input-script", script.string()}));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("Scene loaded: 1 (Intro)"), std::string::npos) << run.log;
}

TEST(ControllerScenario, AKeyReboundOnTheControlsPageIsStoredAndPlaysAfterARestart) {
  ScenarioFolder folder;
  const auto rebind = folder.Write("rebind.jsonl",
                                   "{\"at\": 0.5, \"key_down\": \"Escape\"}\n"
                                   "{\"at\": 0.6, \"key_up\": \"Escape\"}\n"
                                   "{\"at\": 0.8, \"click\": \"HUD/Pause/Settings\"}\n"
                                   "{\"at\": 1.0, \"click\": \"HUD/Settings/ControlsButton\"}\n"
                                   "{\"at\": 1.2, \"click\": \"HUD/Settings/Controls/Rows/Row_Map/Key\"}\n"
                                   "{\"at\": 1.4, \"key_down\": \"K\"}\n"
                                   "{\"at\": 1.5, \"key_up\": \"K\"}\n");
  const GameRun first = RunGame(
      folder, Headless(folder, {"--scene", "2", "--seconds", "2", "--dump-store", "--input-script", rebind.string()}));
  ASSERT_EQ(first.exitCode, 0) << first.log;
  EXPECT_EQ(LastDump(first, false)["key_binding_map"], "K") << first.out;

  const auto play = folder.Write("play.jsonl",
                                 "{\"at\": 0.5, \"key_down\": \"M\"}\n"
                                 "{\"at\": 0.6, \"key_up\": \"M\"}\n"
                                 "{\"at\": 1.0, \"key_down\": \"K\"}\n"
                                 "{\"at\": 1.1, \"key_up\": \"K\"}\n");
  const GameRun second = RunGame(folder, Headless(folder, {"--scene", "2", "--seconds", "1.5", "--dump-objects",
                                                           "--input-script", play.string()}));
  ASSERT_EQ(second.exitCode, 0) << second.log;
  const nlohmann::json dump = LastDump(second, true);
  EXPECT_TRUE(bool(FindObject(dump, "HUD/Map")["active"])) << "K opens the map, M did nothing";
  EXPECT_EQ(FieldsOf(FindObject(dump, "HUD/GameUI/MapButton/Label"), "Text")["text"], "Map (K)");
}

// The console's games are played on their own buttons, which the focus reaches:
// the knife game from the console's menu to the claimed reward with the pad alone.
TEST(ControllerScenario, TheConsolesKnifeGamePlaysByThePadAlone) {
  ScenarioFolder folder;
  const auto data = folder.path / "data";
  std::filesystem::create_directories(data);
  folder.Write("data/remote_config_active.json", R"({"config_ads_enabled": false, "night_time_wait_period": 600})");
  const auto prefs = folder.Write("prefs.json", R"({"Task20": 1, "Task21": 1, "Task22": 1, "Task23": 1,
    "Task24": 1, "Task25": 1, "TaskAssigned27": 1, "is_need_show_rilo": 1, "is_new_game_launched": 1,
    "player_passed_tamagochi": 1, "Money": 500, "Energy": 6, "money_total_count": 7})");
  // Each press: the first shows the focus on the screen's first button, A presses it.
  std::string script = R"({"at": 0.5, "invoke": "GameManager.StartPlayStation", "target": "RoomFlow"})"
                       "\n";
  for (const double at : {4.0, 4.6, 9.0}) {
    for (const auto& [offset, event] : {std::pair{0.0, R"("pad_down": "dpdown")"},
                                        {0.1, R"("pad_up": "dpdown")"},
                                        {0.2, R"("pad_down": "a")"},
                                        {0.3, R"("pad_up": "a")"}})
      script += "{\"at\": " + std::to_string(at + offset) + ", " + event + "}\n";
  }
  const auto input = folder.Write("knife.jsonl", script);
  const GameRun run =
      RunGame(folder, {"--headless", "--scene", "4", "--data-dir", data.string(), "--prefs", prefs.string(),
                       "--input-script", input.string(), "--seconds", "10", "--seed", "3", "--dump-store"});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const nlohmann::json store = LastDump(run, false);
  EXPECT_EQ(store["Energy"], 4) << "one throw paid for";
  EXPECT_NE(run.log.find("Knife hit: segment "), std::string::npos) << "and its reward claimed:\n" << run.log;
}
