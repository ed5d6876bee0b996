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

namespace {

nlohmann::json Fields(const nlohmann::json& object, const std::string& className) {
  for (const auto& component : object["components"])
    if (component["class"] == className) return component["fields"];
  return nlohmann::json();
}

}  // namespace

TEST(PlayerRoomScenario, ScriptedCallsShowInTheDumpOfEveryComponentsFields) {
  ScenarioFolder folder;
  const auto script =
      folder.Write("calls.jsonl",
                   "{\"at\": 0.5, \"invoke\": \"HeroPlayerScript.GetDamage\", \"target\": \"Player\", "
                   "\"args\": [30]}\n"
                   "{\"at\": 0.5, \"invoke\": \"AdvancedGameManager.Get\", \"args\": [\"Money\", 200]}\n"
                   "{\"at\": 0.5, \"invoke\": \"FPSHandRotator.Switch_Hand\", \"args\": [\"Repair\"]}\n"
                   "{\"at\": 0.5, \"invoke\": \"HeroPlayerScript.GetHeroBusy\"}\n"
                   "{\"at\": 0.5, \"invoke\": \"HeroPlayerScript.GetDamage\", \"args\": [\"lots\"]}\n");
  const GameRun run = RunGame(folder, {"--headless", "--scene", "2", "--data-dir", (folder.path / "data").string(),
                                       "--dump-objects", "--seconds", "1", "--input-script", script.string()});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const nlohmann::json dump = Objects(run);
  const nlohmann::json hero = Fields(Find(dump, "Player"), "HeroPlayerScript");
  ASSERT_TRUE(hero.is_object()) << run.out;
  EXPECT_DOUBLE_EQ(double(hero["Health"]), 70.0);
  EXPECT_DOUBLE_EQ(double(hero["TotalHealth"]), 100.0);
  EXPECT_EQ(hero["Keys_Grabbed"], nlohmann::json::array());
  EXPECT_EQ(hero["FPSHands"], "Player/Camera/Hands");
  EXPECT_EQ(hero["firstPersonController"], "Player") << "a component reference is its object's path";
  const nlohmann::json camera = Fields(Find(dump, "Player/Camera"), "CameraScript");
  EXPECT_TRUE(camera["h"].is_number() && camera["v"].is_number()) << camera;
  EXPECT_EQ(Fields(Find(dump, "Player/Camera/Hands"), "FPSHandRotator")["Current_HandType"], "Repair");
  EXPECT_EQ(Fields(Find(dump, "GameManager"), "AdvancedGameManager")["playerValues"]["Money"], 200);
  EXPECT_NE(run.log.find("Script: HeroPlayerScript.GetHeroBusy -> false"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("HeroPlayerScript.GetDamage: HeroPlayerScript.GetDamage(an integer) argument 1 expects an "
                         "integer, got a string"),
            std::string::npos)
      << run.log;
}
