// The player's room played through the executable with keys and the mouse: the
// cabinet holds the key to the hallway's locked door, a battery waits behind it,
// and what was picked up stays picked up after a restart.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/scenario/RunOutput.h"

namespace {

using namespace scenario;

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
  const nlohmann::json dump = LastLineWith(play.out, "objects");
  EXPECT_TRUE(bool(FieldsOf(FindObject(dump, "Room/Cabinet"), "CabinetScript")["isOpened"]));
  EXPECT_TRUE(FindObject(dump, "Room/Cabinet/DoorKey").is_null()) << "the key was taken";
  const nlohmann::json player = FindObject(dump, "Player");
  EXPECT_EQ(FieldsOf(player, "HeroPlayerScript")["Keys_Grabbed"], nlohmann::json::array({1}));
  for (const char* wing : {"Room/DoorLeft", "Room/DoorRight"}) {
    const nlohmann::json door = FieldsOf(FindObject(dump, wing), "DoorScript");
    EXPECT_FALSE(bool(door["isLocked"])) << wing;
    EXPECT_TRUE(bool(door["isOpened"])) << wing;
  }
  EXPECT_LT(double(player["position"][2]), -3.5) << "walked through the door into the hallway";
  EXPECT_TRUE(FindObject(dump, "Room/Battery").is_null()) << "the battery was picked up";
  EXPECT_EQ(LastLineWith(play.out, "inventory0")["inventory0"], "Battery;");
  EXPECT_EQ(FieldsOf(FindObject(dump, "HUD/GameUI/InventoryBar/InventoryIcon"), "InventoryPanelItem")["ItemName"],
            "Battery");

  const GameRun again = RunGame(
      folder, {"--headless", "--scene", "2", "--data-dir", data, "--dump-objects", "--dump-store", "--seconds", "1"});
  ASSERT_EQ(again.exitCode, 0) << again.log;
  const nlohmann::json restarted = LastLineWith(again.out, "objects");
  EXPECT_EQ(LastLineWith(again.out, "inventory0")["inventory0"], "Battery;");
  EXPECT_TRUE(FindObject(restarted, "Room/Battery").is_null()) << "not back in the room";
  EXPECT_FALSE(FindObject(restarted, "Room/BatteryBlue").is_null()) << "the other battery is still there";
  EXPECT_EQ(FieldsOf(FindObject(restarted, "Player"), "Inventory")["_storage"], nlohmann::json::array({"Battery"}));
}
