// The story played through the executable with keys, the mouse and the menu's
// buttons only: a new game from the menu through the prologue and the player's
// room, a restart from the menu's "continue" in the middle of the room's chain that
// finds the panel and the room as they were, and on through the phone to the mini house.
// The scripts are content/scripts/prologue.jsonl, then player_room_after_prologue.jsonl
// (the room's first part, timed from the new game's start; it backs into the corner by the
// bed first, so that it does not depend on where the prologue lets the player in), and
// player_room_continued.jsonl.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/scenario/RunOutput.h"

namespace {

using namespace scenario;

const std::string SCRIPTS = std::string(RILO_SOURCE_DIR) + "/content/scripts/";
constexpr const char* ROOM_BEFORE_RESTART_SECONDS = "58.3";  // the hallway's coat hooks looked at
constexpr const char* ROOM_AFTER_RESTART_SECONDS = "36.4";   // the phone played

bool Enabled(const nlohmann::json& object, const std::string& component) {
  for (const auto& c : object["components"])
    if (c["class"] == component) return bool(c["enabled"]);
  ADD_FAILURE() << "no " << component << " on " << object.dump().substr(0, 200);
  return false;
}

bool Active(const nlohmann::json& dump, const std::string& path) {
  const nlohmann::json object = FindObject(dump, path);
  EXPECT_TRUE(object.is_object()) << path << " is not in the room";
  return object.is_object() && bool(object["active"]);
}

// The first mark of `marks` that the log does not show after the ones before it; empty when all do.
std::string MissingInOrder(const std::string& log, const std::vector<std::string>& marks) {
  std::size_t from = 0;
  for (const std::string& mark : marks) {
    from = log.find(mark, from);
    if (from == std::string::npos) return mark;
  }
  return "";
}

GameRun Play(const ScenarioFolder& folder, const std::filesystem::path& script, const std::string& seconds,
             std::vector<std::string> more = {}) {
  // The prologue's seed: the street's townsfolk keep out of its scripted walk.
  std::vector<std::string> arguments = {"--headless",
                                        "--data-dir",
                                        (folder.path / "data").string(),
                                        "--seconds",
                                        seconds,
                                        "--input-script",
                                        script.string(),
                                        "--dump-store",
                                        "--seed",
                                        "1"};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return RunGame(folder, arguments);
}

}  // namespace

TEST(StoryScenario, ANewGameLeadsThroughThePrologueAndThePlayersRoomAndARestartKeepsTheRoomOnTheWayToTheMiniHouse) {
  ScenarioFolder folder;
  const std::string script =
      ReadAll(SCRIPTS + "prologue.jsonl") + ReadAll(SCRIPTS + "player_room_after_prologue.jsonl");
  const std::string continued = ReadAll(SCRIPTS + "player_room_continued.jsonl");
  for (const std::string* text : {&script, &continued})
    EXPECT_EQ(text->find("\"invoke\""), std::string::npos) << "keys, mouse and buttons only";
  const GameRun first = Play(folder, folder.Write("new_game.jsonl", script), ROOM_BEFORE_RESTART_SECONDS);
  ASSERT_EQ(first.exitCode, 0) << first.log;
  EXPECT_EQ(MissingInOrder(first.log, {"Scene loaded: 0 (MainMenu)", "Scene loaded: 1 (Intro)", "task_done_3",
                                       "Scene loaded: 2 (PlayerRoom)", "task_assign_41", "task_done_41",
                                       "task_assign_42", "task_done_42", "task_assign_43", "task_done_43",
                                       "task_assign_44", "InterestPoint_CoatHooks"}),
            "")
      << first.log;
  const nlohmann::json progress = LastDump(first, false);
  EXPECT_EQ(progress["inventory0"], "Battery;") << "the hallway's battery is in the pocket";
  EXPECT_FALSE(progress.contains("Task44")) << "the charger is still to do";

  // Quit and come back through the menu: the chain and the room are where they were.
  const auto resume = folder.Write("continue.jsonl", "{\"at\": 0.5, \"click\": \"ContinueButton\"}\n");
  const GameRun restarted = Play(folder, resume, "3.4", {"--dump-objects"});
  ASSERT_EQ(restarted.exitCode, 0) << restarted.log;
  ASSERT_NE(restarted.log.find("Scene loaded: 2 (PlayerRoom)"), std::string::npos) << restarted.log;
  const nlohmann::json room = LastDump(restarted, true);
  EXPECT_EQ(FieldsOf(FindObject(room, "HUD/GameUI/TaskPanel/TaskEntry"), "TaskItemUI")["ID"], 44);
  EXPECT_EQ(FieldsOf(FindObject(room, "HUD/GameUI/TaskPanel/TaskEntry/Description"), "Text")["text"],
            "Put both batteries on the charger");
  EXPECT_EQ(restarted.log.find("task_assign_"), std::string::npos) << "restored, not assigned again";
  EXPECT_FALSE(Active(room, "HUD/SpeechPanel")) << "no line is spoken again";
  EXPECT_TRUE(Active(room, "Room/HallwayPoints/CoatHooks"));
  EXPECT_FALSE(Active(room, "Room/HallwayPoints/CoatHooks/Mark")) << "looked at before the restart";
  EXPECT_TRUE(Active(room, "Room/HallwayPoints/ShoeRack/Mark"));
  EXPECT_FALSE(Active(room, "Room/Cabinet/KeySpot")) << "the key was used on the hallway's door";
  for (const char* wing : {"Room/DoorLeft", "Room/DoorRight"})
    EXPECT_FALSE(bool(FieldsOf(FindObject(room, wing), "DoorScript")["isLocked"])) << wing;
  EXPECT_TRUE(FindObject(room, "Room/Battery").is_null()) << "picked up before the restart";
  EXPECT_TRUE(Active(room, "Room/BatteryBlue"));
  EXPECT_FALSE(Enabled(FindObject(room, "Room/Desk/Smartphone"), "ItemScript")) << "the phone waits for the charger";
  EXPECT_TRUE(Active(room, "Room/Desk/Drawer/BagSpot/MoneyBag"));

  // On from the restart: the second battery, the charger, the drawer's key and its money, and the phone's game.
  const GameRun last = Play(folder, SCRIPTS + "player_room_continued.jsonl", ROOM_AFTER_RESTART_SECONDS);
  ASSERT_EQ(last.exitCode, 0) << last.log;
  EXPECT_EQ(MissingInOrder(last.log, {"Scene loaded: 2 (PlayerRoom)", "task_done_44", "task_assign_45", "task_done_45",
                                      "task_assign_46", "task_done_46", "Scene loaded: 3"}),
            "")
      << last.log;
  const nlohmann::json passed = LastDump(last, false);
  EXPECT_EQ(passed["player_passed_player_room"], 1);
  EXPECT_EQ(passed["inventory1"], "Battery;BatteryBlue;") << "both on the charger";
  EXPECT_EQ(int(passed["Money"]) - int(progress["Money"]), 20 + 25) << "the charger's reward and the pocket money";
}
