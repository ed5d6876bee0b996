// The player's room, run headless through the executable with scripted keys.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/scenario/ScenarioRunner.h"

namespace {

// The last line of standard output that is a dump of the objects.
nlohmann::json Objects(const GameRun& run) {
  std::istringstream lines(run.out);
  std::string line;
  nlohmann::json found;
  while (std::getline(lines, line)) {
    const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    if (!parsed.is_discarded() && parsed.contains("objects")) found = parsed;
  }
  return found;
}

nlohmann::json Find(const nlohmann::json& dump, const std::string& path) {
  for (const auto& object : dump["objects"])
    if (object["path"] == path) return object;
  return nlohmann::json();
}

}  // namespace

TEST(PlayerRoomScenario, WalkingForwardCrossesTheRoomAndStopsAtTheWall) {
  ScenarioFolder folder;
  const auto script = folder.Write("walk.jsonl",
                                   "{\"at\": 0.5, \"key_down\": \"W\"}\n"
                                   "{\"at\": 2.5, \"key_up\": \"W\"}\n");
  const auto start = folder.Write("stand.jsonl", "");
  const std::vector<std::string> common = {"--headless", "--scene", "2", "--data-dir", (folder.path / "data").string(),
                                           "--dump-objects", "--seconds", "3"};
  auto with = [&](const std::filesystem::path& file) {
    auto arguments = common;
    arguments.insert(arguments.end(), {"--input-script", file.string()});
    return arguments;
  };
  const GameRun standing = RunGame(folder, with(start));
  const GameRun walking = RunGame(folder, with(script));
  ASSERT_EQ(walking.exitCode, 0) << walking.log;
  const nlohmann::json before = Find(Objects(standing), "Player");
  const nlohmann::json after = Find(Objects(walking), "Player");
  ASSERT_TRUE(before.is_object() && after.is_object()) << walking.out;
  const double startZ = before["position"][2], endZ = after["position"][2];
  // The player faces the door wall (inner face at z = -3) and walks towards it.
  EXPECT_LT(endZ, startZ - 3.0) << "walked less than 3 m in 2 s";
  EXPECT_GT(endZ, -3.0) << "walked through the wall";
  EXPECT_NEAR(double(after["position"][1]), double(before["position"][1]), 0.05) << "stays on the floor";
}

TEST(PlayerRoomScenario, EscapePausesTheGameClockAndTheBody) {
  ScenarioFolder folder;
  const auto script = folder.Write("pause.jsonl",
                                   "{\"at\": 1.0, \"key_down\": \"Escape\"}\n"
                                   "{\"at\": 1.1, \"key_up\": \"Escape\"}\n"
                                   "{\"at\": 1.5, \"key_down\": \"W\"}\n");
  const GameRun run = RunGame(folder, {"--headless", "--scene", "2", "--data-dir", (folder.path / "data").string(),
                                       "--dump-objects", "--seconds", "3", "--input-script", script.string()});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const nlohmann::json dump = Objects(run);
  // Game time stood still from the pause on, though the run went on for 3 s.
  EXPECT_LT(double(dump["gameTime"]), 1.1);
  EXPECT_TRUE(bool(Find(dump, "HUD/Pause")["active"]));
  EXPECT_FALSE(bool(Find(dump, "HUD/GameUI")["active"]));
  EXPECT_NEAR(double(Find(dump, "Player")["position"][2]), 2.0, 0.05) << "the paused body does not walk";
}

TEST(PlayerRoomScenario, TheTouchControlsChosenOnTheCommandLineReachTheHud) {
  ScenarioFolder folder;
  const auto run = [&](std::vector<std::string> extra) {
    std::vector<std::string> arguments = {"--headless", "--scene", "2", "--data-dir", (folder.path / "data").string(),
                                          "--dump-objects", "--frames", "3"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return RunGame(folder, arguments);
  };
  const GameRun touch = run({"--controls", "mobile"});
  const GameRun desktop = run({});
  ASSERT_EQ(touch.exitCode, 0) << touch.log;
  EXPECT_TRUE(bool(Find(Objects(touch), "HUD/GameUI/Mobile")["active"]));
  EXPECT_FALSE(bool(Find(Objects(touch), "HUD/GameUI/Mobile/TabButton")["active"])) << "no tool panel behind it yet";
  EXPECT_FALSE(bool(Find(Objects(desktop), "HUD/GameUI/Mobile")["active"]));
}
