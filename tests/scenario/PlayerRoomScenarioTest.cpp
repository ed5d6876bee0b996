// The player's room, run headless through the executable with scripted keys.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "tests/scenario/PlacedPlayer.h"
#include "tests/scenario/RunOutput.h"

namespace {

using namespace scenario;

}  // namespace

// Two runs differ only in their input script. The idle one supplies the starting position, so the
// walk is measured against where the player really stands and not against a number written here.
TEST(PlayerRoomScenario, WalkingForwardCrossesTheRoomAndStopsAtTheWall) {
  ScenarioFolder folder;
  const auto script = folder.Write("walk.jsonl",
                                   "{\"at\": 0.5, \"key_down\": \"W\"}\n"
                                   "{\"at\": 2.5, \"key_up\": \"W\"}\n");
  const auto start = folder.Write("stand.jsonl", "");
  // Three seconds leave half a second after W comes up at 2.5, so the dump shows where the player
  // ended and not a point in mid-stride.
  const std::vector<std::string> common = {
      "--headless", "--scene", "2", "--data-dir", (folder.path / "data").string(), "--dump-objects", "--seconds", "3"};
  // The shared arguments are copied before the script is added, so the second run does not also
  // carry the first run's script.
  auto with = [&](const std::filesystem::path& file) {
    auto arguments = common;
    arguments.insert(arguments.end(), {"--input-script", file.string()});
    return arguments;
  };
  const GameRun standing = RunGame(folder, with(start));
  const GameRun walking = RunGame(folder, with(script));
  ASSERT_EQ(walking.exitCode, 0) << walking.log;
  const nlohmann::json before = FindObject(LastDump(standing, true), "Player");
  const nlohmann::json after = FindObject(LastDump(walking, true), "Player");
  ASSERT_TRUE(before.is_object() && after.is_object()) << walking.out;
  // The third number of a position is z, and walking forward lowers it. From a start at z = 2.2,
  // the two checks below accept an end between -3.0 and -0.8.
  const double startZ = before["position"][2], endZ = after["position"][2];
  // The player faces the door wall (inner face at z = -3) and walks towards it.
  EXPECT_LT(endZ, startZ - 3.0) << "walked less than 3 m in 2 s";
  EXPECT_GT(endZ, -3.0) << "walked through the wall";
  EXPECT_NEAR(double(after["position"][1]), double(before["position"][1]), 0.05) << "stays on the floor";
}

// W goes down half a second after the pause and is never released, so a body that still obeyed the
// keys would have about 1.5 s to move away from its start at z = 2.2.
TEST(PlayerRoomScenario, EscapePausesTheGameClockAndTheBody) {
  ScenarioFolder folder;
  const auto script = folder.Write("pause.jsonl",
                                   "{\"at\": 1.0, \"key_down\": \"Escape\"}\n"
                                   "{\"at\": 1.1, \"key_up\": \"Escape\"}\n"
                                   "{\"at\": 1.5, \"key_down\": \"W\"}\n");
  const GameRun run = RunGame(folder, {"--headless", "--scene", "2", "--data-dir", (folder.path / "data").string(),
                                       "--dump-objects", "--seconds", "3", "--input-script", script.string()});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const nlohmann::json dump = LastDump(run, true);
  // Game time stood still from the pause on, though the run went on for 3 s.
  EXPECT_LT(double(dump["gameTime"]), 1.1);
  EXPECT_TRUE(bool(FindObject(dump, "HUD/Pause")["active"]));
  // The object has to be in the dump even when hidden. For a missing one the lookup gives null,
  // and turning null into a bool throws, so absence cannot pass for inactive.
  EXPECT_FALSE(bool(FindObject(dump, "HUD/GameUI")["active"]));
  EXPECT_NEAR(double(FindObject(dump, "Player")["position"][2]), 2.2, 0.05) << "the paused body does not walk";
}

// The run lasts 1.9 s beyond the release of Space, which gives the jump time to land. A start that
// overlapped a table or the cabinet would show as a shift in x or z, hence the tight 0.01 there.
TEST(PlayerRoomScenario, TheStartIsClearOfTheFurnitureAndAJumpLandsBackOnTheFloor) {
  ScenarioFolder folder;
  const auto jump = folder.Write("jump.jsonl",
                                 "{\"at\": 0.5, \"key_down\": \"Space\"}\n"
                                 "{\"at\": 0.6, \"key_up\": \"Space\"}\n");
  const GameRun run = RunGame(folder, {"--headless", "--scene", "2", "--data-dir", (folder.path / "data").string(),
                                       "--dump-objects", "--seconds", "2.5", "--input-script", jump.string()});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const nlohmann::json player = FindObject(LastDump(run, true), "Player");
  // A missing player comes back as null, and looking up a key in a const null throws. Stopping
  // here prints the run's output instead.
  ASSERT_TRUE(player.is_object()) << run.out;
  // Nothing pushed the body aside at the start or on landing.
  EXPECT_NEAR(double(player["position"][0]), 0.9, 0.01);
  EXPECT_NEAR(double(player["position"][2]), 2.2, 0.01);
  EXPECT_NEAR(double(player["position"][1]), 0.08, 0.05) << "on the floor, not on a table";
}

TEST(PlayerRoomScenario, TheMouseTurnsFourTenthsOfADegreeAPixelTimesTheStoredSensitivity) {
  ScenarioFolder folder;
  // 100 pixels to the right, then a short walk: its heading shows the turn.
  const auto script = folder.Write("turn.jsonl",
                                   "{\"at\": 0.2, \"mouse_move\": [100, 0]}\n"
                                   "{\"at\": 1.0, \"key_down\": \"W\"}\n"
                                   "{\"at\": 1.3, \"key_up\": \"W\"}\n");
  struct Case {
    const char* prefs;  // a whole number, as a seed or an older store writes it
    double turn;        // degrees
  };
  // The case without a stored sensitivity comes first because both runs share one data folder, and
  // values given with --prefs can stay in its store. In the other order the 2 could still be
  // there. The expected turns are 100 * 0.4 * 1 = 40 and 100 * 0.4 * 2 = 80.
  for (const Case& c : {Case{"{}", 40}, Case{R"({"MouseSensivity": 2})", 80}}) {
    SCOPED_TRACE(c.prefs);
    const auto prefs = folder.Write("prefs.json", c.prefs);
    const GameRun run =
        RunGame(folder, {"--headless", "--scene", "2", "--data-dir", (folder.path / "data").string(), "--prefs",
                         prefs.string(), "--dump-objects", "--seconds", "1.6", "--input-script", script.string()});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const nlohmann::json player = FindObject(LastDump(run, true), "Player");
    ASSERT_TRUE(player.is_object()) << run.out;
    // 0.9 and 2.2 are the player's starting x and z, the same values the jump test checks.
    const double dx = double(player["position"][0]) - 0.9, dz = double(player["position"][2]) - 2.2;
    // The heading is worked out from the distance walked, so a short step would make it
    // unreliable. Beyond 1 m, a sideways error of 1 cm turns it by about 0.6 degrees, still inside
    // the tolerance of 1.
    ASSERT_GT(std::hypot(dx, dz), 1.0) << "walked";
    // The view starts at yaw 180 (towards -z); yaw grows to the right, towards -x.
    const double yaw = std::atan2(dx, dz) * 180 / 3.14159265358979 + 360;
    // With dx first, atan2 measures from +z. A turn of 40 heads along (-0.64, -0.77), which gives
    // -140, and adding 360 makes 220 = 180 + 40. The turn of 80 gives -100 and so 260. Both
    // headings lean towards -x, so the angle before the addition is negative.
    EXPECT_NEAR(yaw, 180 + c.turn, 1.0);
  }
}

TEST(PlayerRoomScenario, AWalkAlongTheHallwaysWallsNeverLeavesTheLevel) {
  ScenarioFolder folder;
  // Unlock the door, aim at it, walk to the hallway's end, then rub along each side wall and jump at it.
  const auto script = folder.Write(
      "hallway.jsonl", R"({"at": 0.1, "invoke": "HeroPlayerScript.Grab_Key", "target": "Player", "args": [1]}
{"at": 0.5, "mouse_move": [24, 0]}
{"at": 1.0, "key_down": "W"}
{"at": 4.0, "key_up": "W"}
{"at": 4.2, "key_down": "A"}
{"at": 4.6, "key_down": "Space"}
{"at": 4.7, "key_up": "Space"}
{"at": 6.0, "key_up": "A"}
{"at": 6.2, "key_down": "D"}
{"at": 7.0, "key_down": "S"}
{"at": 7.6, "key_down": "Space"}
{"at": 7.7, "key_up": "Space"}
{"at": 8.5, "key_up": "D"}
{"at": 8.5, "key_up": "S"}
)");
  // The length of the run picks the moment that is checked, 0.1 s after a stretch of the script
  // ends: W is up at 4.0, A at 6.0, and D and S at 8.5.
  struct Checkpoint {
    double seconds;
    const char* where;
  };
  // Each checkpoint replays the script from its beginning in a run of its own and stops later than
  // the one before, since the position is read from the last dump of a run.
  for (const Checkpoint& at : {Checkpoint{4.1, "at the end"}, Checkpoint{6.1, "along the east wall"},
                               Checkpoint{8.6, "back along the west wall"}}) {
    SCOPED_TRACE(at.where);
    const GameRun run =
        RunGame(folder, {"--headless", "--scene", "2", "--data-dir", (folder.path / "data").string(), "--dump-objects",
                         "--seconds", std::to_string(at.seconds), "--input-script", script.string()});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const nlohmann::json player = FindObject(LastDump(run, true), "Player");
    ASSERT_TRUE(player.is_object()) << run.out;
    const double x = player["position"][0], y = player["position"][1], z = player["position"][2];
    // The hallway is 1.6 m wide and runs from the door wall (z = -3) 2.6 m on.
    EXPECT_LT(z, -3.0) << "in the hallway";
    // The hallway ends at -3 - 2.6 = -5.6. It is centred on x = 0, so half its width, 0.8, is the
    // limit on either side.
    EXPECT_GT(z, -5.6);
    EXPECT_LT(std::abs(x), 0.8);
    EXPECT_NEAR(y, 0.08, 0.05) << "on the hallway's floor";
    // The position tells only where the run ended, while the log covers all of it, so a fall
    // earlier on is noticed here too.
    EXPECT_EQ(run.log.find("FallGuard"), std::string::npos) << "never fell out";
  }
}

TEST(PlayerRoomScenario, TheTouchControlsChosenOnTheCommandLineReachTheHud) {
  ScenarioFolder folder;
  // Three frames are enough, as the test looks at which HUD objects are active and plays nothing.
  const auto run = [&](std::vector<std::string> extra) {
    std::vector<std::string> arguments = {
        "--headless", "--scene", "2", "--data-dir", (folder.path / "data").string(), "--dump-objects", "--frames", "3"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return RunGame(folder, arguments);
  };
  const GameRun touch = run({"--controls", "mobile"});
  // The run without the option comes second and uses the same data folder, so it would also fail
  // if the touch controls chosen before were remembered.
  const GameRun desktop = run({});
  ASSERT_EQ(touch.exitCode, 0) << touch.log;
  EXPECT_TRUE(bool(FindObject(LastDump(touch, true), "HUD/GameUI/Mobile")["active"]));
  EXPECT_TRUE(bool(FindObject(LastDump(touch, true), "HUD/GameUI/Mobile/TabButton")["active"]))
      << "it opens the tool panel";
  EXPECT_FALSE(bool(FindObject(LastDump(desktop, true), "HUD/GameUI/Mobile")["active"]));
}

// On a touch screen the buttons say what they do, and the interact button comes with
// a usable thing in the aim: from across the room, facing it, walked by the joystick up
// to the cabinet and let go.
TEST(PlayerRoomScenario, TheTouchHudOffersUseForTheAimedThingAndNamesItsToolButton) {
  ScenarioFolder folder;
  const std::string facingTheCabinet = ContentWithPlayerAt(folder, 2, {-2.3f, 0.05f, -1.0f});
  const auto script =
      folder.Write("touch.jsonl",
                   "{\"at\": 0.5, \"touch\": {\"id\": 1, \"phase\": \"began\", \"pos\": [170, 520]}}\n"
                   "{\"at\": 0.6, \"touch\": {\"id\": 1, \"phase\": \"moved\", \"pos\": [170, 440]}}\n"
                   "{\"at\": 0.9, \"touch\": {\"id\": 1, \"phase\": \"ended\", \"pos\": [170, 440]}}\n");
  const GameRun run =
      RunGame(folder,
              {"--headless", "--scene", "2", "--controls", "mobile", "--data-dir", (folder.path / "data").string(),
               "--dump-objects", "--seconds", "2", "--input-script", script.string()},
              facingTheCabinet);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const nlohmann::json dump = LastDump(run, true);
  const auto text = [&](const std::string& path) -> std::string {
    const nlohmann::json object = FindObject(dump, path);
    for (const auto& component : object["components"])
      if (component["class"] == "Text") return component["fields"]["text"];
    return "";
  };
  ASSERT_TRUE(bool(FindObject(dump, "HUD/GameUI/CrosshairFilled")["active"])) << "the cabinet is in the aim";
  EXPECT_TRUE(bool(FindObject(dump, "HUD/GameUI/InteractButton")["active"]));
  EXPECT_EQ(text("HUD/GameUI/InteractButton/Label"), "Use");
  EXPECT_EQ(text("HUD/GameUI/Mobile/TabButton/Label"), "Tools");
}

namespace {}  // namespace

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
  const nlohmann::json dump = LastDump(run, true);
  const nlohmann::json hero = FieldsOf(FindObject(dump, "Player"), "HeroPlayerScript");
  ASSERT_TRUE(hero.is_object()) << run.out;
  EXPECT_DOUBLE_EQ(double(hero["Health"]), 70.0);
  EXPECT_DOUBLE_EQ(double(hero["TotalHealth"]), 100.0);
  EXPECT_EQ(hero["Keys_Grabbed"], nlohmann::json::array());
  EXPECT_EQ(hero["FPSHands"], "Player/Camera/Hands");
  EXPECT_EQ(hero["firstPersonController"], "Player") << "a component reference is its object's path";
  const nlohmann::json camera = FieldsOf(FindObject(dump, "Player/Camera"), "CameraScript");
  EXPECT_TRUE(camera["h"].is_number() && camera["v"].is_number()) << camera;
  EXPECT_EQ(FieldsOf(FindObject(dump, "Player/Camera/Hands"), "FPSHandRotator")["Current_HandType"], "Repair");
  EXPECT_EQ(FieldsOf(FindObject(dump, "Managers/GameManager"), "AdvancedGameManager")["playerValues"]["Money"], 200);
  EXPECT_NE(run.log.find("Script: HeroPlayerScript.GetHeroBusy -> false"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("HeroPlayerScript.GetDamage: HeroPlayerScript.GetDamage(an integer) argument 1 expects an "
                         "integer, got a string"),
            std::string::npos)
      << run.log;
}
