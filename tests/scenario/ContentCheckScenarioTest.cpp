// `rilo --check-content`: the game's own content is whole, and a copy of it broken
// in the ways content breaks has each fault named with its file and path.
#include <gtest/gtest.h>

#include "tests/scenario/ScenarioRunner.h"

namespace {

const std::filesystem::path CONTENT = std::filesystem::path(RILO_SOURCE_DIR) / "content";
constexpr int EXIT_CONTENT_FAULTS = 8;

GameRun Check(const ScenarioFolder& folder, const std::filesystem::path& content) {
  return RunGame(folder, {"--check-content", "--data-dir", (folder.path / "data").string()},
                 "RILO_CONTENT_DIR=" + Quote(content.string()) + " ");
}

// Replaces the first `from` in the copy's file; the test fails when the content no longer has it.
void Break(const std::filesystem::path& file, const std::string& from, const std::string& to) {
  std::string text = ReadAll(file);
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << file;
  text.replace(at, from.size(), to);
  std::ofstream(file, std::ios::trunc) << text;
}

}  // namespace

TEST(ContentCheckScenario, TheGamesContentIsWhole) {
  ScenarioFolder folder;
  const GameRun run = Check(folder, CONTENT);
  EXPECT_EQ(run.exitCode, 0) << run.out << run.log;
  EXPECT_NE(run.out.find("Content check: 0 faults"), std::string::npos) << run.out;
}

TEST(ContentCheckScenario, EachFaultIsNamedWithItsFileAndPath) {
  ScenarioFolder folder;
  const std::filesystem::path copy = folder.path / "content";
  std::filesystem::copy(CONTENT, copy, std::filesystem::copy_options::recursive);
  Break(copy / "templates/Tasks/PlayerRoom/room_hallway.json", "\"NextTaskIDToAssign\": 44",
        "\"NextTaskIDToAssign\": 99");
  Break(copy / "scenes/PlayerRoom.json", "\"_taskId\": 43", "\"_taskId\": 77");
  Break(copy / "templates/Player.json", "\"arrow\": \"marker_arrow_right\"", "\"arrow\": \"marker_arrow_rigth\"");
  Break(copy / "templates/Managers.json", "\"Sprite_Tick\": \"checkmark\"", "\"Sprite_Tick\": \"checkmarc\"");
  // In what a copy adds: the rain the prologue's player carries.
  Break(copy / "scenes/Intro.json", "\"clip\": \"rain\"", "\"clip\": \"rain_9\"");
  Break(copy / "localization/ru.house.json", "\"task_night_go_teleport\"", "\"task_night_go_teleportt\"");
  // The kitchen door lifted 5 m: no eye over the house's floor reaches it.
  Break(copy / "scenes/RiloRoom.json",
        "\"name\": \"KitchenDoor\",\n     \"tag\": \"Item\",\n     \"layer\": 12,\n     \"position\": [\n      3.0,\n  "
        "    1.075,",
        "\"name\": \"KitchenDoor\",\n     \"tag\": \"Item\",\n     \"layer\": 12,\n     \"position\": [\n      3.0,\n  "
        "    6.075,");
  Break(copy / "scenes/MainMenu.json", "\"Canvas/MenuPanel/ContinueButton\"", "\"Canvas/MenuPanel/Nowhere\"");
  folder.Write("content/templates/Broken/Unknown.json",
               R"({"objects": [{"name": "Odd", "components": [{"class": "NoSuchClass", "fields": {}}]}]})");

  const GameRun run = Check(folder, copy);
  EXPECT_EQ(run.exitCode, EXIT_CONTENT_FAULTS) << run.out << run.log;
  const std::string expected[] = {
      "templates/Tasks/PlayerRoom/room_hallway.json: TaskItem.NextTaskIDToAssign: task 99 is not one of "
      "scenes/PlayerRoom.json's tasks",
      ": TaskTriggerArea._taskId: task 77 is not one of the scene's",
      "templates/Player.json: Player/Camera: TargetPointer.arrow: no sprite sprites/marker_arrow_rigth.png",
      "templates/Managers.json: Managers/TaskManager: TaskManager.Sprite_Tick: no sprite sprites/checkmarc.png",
      "scenes/Intro.json: Player/Rain: AudioSource.clip: no sound audio/rain_9 (.ogg or .wav)",
      "templates/Night/Tasks/GoTeleport.json: GoTeleport: TaskItem.Description: phrase 'task_night_go_teleport' has "
      "no text in ru",
      "localization/en: task_night_go_teleportt: no text (ru has one)",
      "scenes/MainMenu.json: ",
      "Canvas/MenuPanel/Nowhere",
      "scenes/RiloRoom.json: House/KitchenDoor: stands out of reach",
      "templates/Broken/Unknown.json: ",
      "NoSuchClass",
  };
  for (const std::string& line : expected) EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
  EXPECT_NE(run.out.find("scenes/PlayerRoom.json: "), std::string::npos) << run.out;
}
