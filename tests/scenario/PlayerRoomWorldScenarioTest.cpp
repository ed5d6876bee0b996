// The player's room played through the executable with keys and the mouse: the
// cabinet holds the key to the hallway's locked door, a battery waits behind it,
// and what was picked up stays picked up after a restart.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/scenario/ScenarioRunner.h"

namespace {

// The last line of standard output that holds `key`.
nlohmann::json LastWith(const GameRun& run, const char* key) {
  std::istringstream lines(run.out);
  std::string line;
  nlohmann::json found;
  while (std::getline(lines, line)) {
    const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    if (!parsed.is_discarded() && parsed.is_object() && parsed.contains(key)) found = parsed;
  }
  return found;
}

nlohmann::json Find(const nlohmann::json& dump, const std::string& path) {
  for (const auto& object : dump["objects"])
    if (object["path"] == path) return object;
  return nlohmann::json();
}

nlohmann::json Fields(const nlohmann::json& object, const std::string& component) {
  for (const auto& c : object["components"])
    if (c["class"] == component) return c["fields"];
  return nlohmann::json();
}

// Walk into the cabinet, look down into it, open it, take the key; look up,
// step right in front of the door (it opens for the key), walk through into the
// hallway up to the battery's stand, look down at the battery and take it.
constexpr const char* SCRIPT =
    "{\"at\": 0.5, \"key_down\": \"W\"}\n"
    "{\"at\": 2.0, \"key_up\": \"W\"}\n"
    "{\"at\": 2.2, \"mouse_move\": [0, -40]}\n"
    "{\"at\": 3.0, \"key_down\": \"E\"}\n"
    "{\"at\": 3.1, \"key_up\": \"E\"}\n"
    "{\"at\": 4.5, \"key_down\": \"E\"}\n"
    "{\"at\": 4.6, \"key_up\": \"E\"}\n"
    "{\"at\": 4.8, \"mouse_move\": [0, 40]}\n"
    "{\"at\": 5.0, \"key_down\": \"D\"}\n"
    "{\"at\": 5.14, \"key_up\": \"D\"}\n"
    "{\"at\": 5.6, \"key_down\": \"W\"}\n"
    "{\"at\": 7.6, \"key_up\": \"W\"}\n"
    "{\"at\": 7.7, \"mouse_move\": [0, -20]}\n"
    "{\"at\": 8.4, \"key_down\": \"E\"}\n"
    "{\"at\": 8.5, \"key_up\": \"E\"}\n";

}  // namespace

TEST(PlayerRoomWorldScenario, TheCabinetsKeyOpensTheHallwayAndTheBatteryTakenStaysTakenAfterARestart) {
  ScenarioFolder folder;
  const auto script = folder.Write("play.jsonl", SCRIPT);
  const std::string data = (folder.path / "data").string();
  const GameRun play = RunGame(folder, {"--headless", "--scene", "2", "--data-dir", data, "--dump-objects",
                                        "--dump-store", "--seconds", "9", "--input-script", script.string()});
  ASSERT_EQ(play.exitCode, 0) << play.log;
  const nlohmann::json dump = LastWith(play, "objects");
  EXPECT_TRUE(bool(Fields(Find(dump, "Room/Cabinet"), "CabinetScript")["isOpened"]));
  EXPECT_TRUE(Find(dump, "Room/Cabinet/DoorKey").is_null()) << "the key was taken";
  const nlohmann::json player = Find(dump, "Player");
  EXPECT_EQ(Fields(player, "HeroPlayerScript")["Keys_Grabbed"], nlohmann::json::array({1}));
  for (const char* wing : {"Room/DoorLeft", "Room/DoorRight"}) {
    const nlohmann::json door = Fields(Find(dump, wing), "DoorScript");
    EXPECT_FALSE(bool(door["isLocked"])) << wing;
    EXPECT_TRUE(bool(door["isOpened"])) << wing;
  }
  EXPECT_LT(double(player["position"][2]), -3.5) << "walked through the door into the hallway";
  EXPECT_TRUE(Find(dump, "Room/Battery").is_null()) << "the battery was picked up";
  EXPECT_EQ(LastWith(play, "inventory0")["inventory0"], "Battery;");
  EXPECT_EQ(Fields(Find(dump, "HUD/GameUI/InventoryBar/InventoryIcon"), "InventoryPanelItem")["ItemName"], "Battery");

  const GameRun again = RunGame(
      folder, {"--headless", "--scene", "2", "--data-dir", data, "--dump-objects", "--dump-store", "--seconds", "1"});
  ASSERT_EQ(again.exitCode, 0) << again.log;
  const nlohmann::json restarted = LastWith(again, "objects");
  EXPECT_EQ(LastWith(again, "inventory0")["inventory0"], "Battery;");
  EXPECT_TRUE(Find(restarted, "Room/Battery").is_null()) << "not back in the room";
  EXPECT_FALSE(Find(restarted, "Room/BatteryBlue").is_null()) << "the other battery is still there";
  EXPECT_EQ(Fields(Find(restarted, "Player"), "Inventory")["_storage"], nlohmann::json::array({"Battery"}));
}
