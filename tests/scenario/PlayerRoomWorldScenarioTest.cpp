// The player's room played through the executable with keys and the mouse: the
// cabinet holds the key to the hallway's locked door, a battery waits behind it,
// and what was picked up stays picked up after a restart.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/scenario/RunOutput.h"

namespace {

using namespace scenario;

// Walk up to the cabinet on the sideboard, look at its front, open it, look down into
// it and take the key; walk to the door (it opens for the key) and through into the
// hallway up to the battery's stand, look at the battery and take it.
constexpr const char* SCRIPT =
    "{\"at\": 0.5, \"mouse_move\": [94.9, 0.0]}\n"
    "{\"at\": 1.1, \"key_down\": \"W\"}\n"
    "{\"at\": 2.4, \"key_up\": \"W\"}\n"
    "{\"at\": 2.9, \"mouse_move\": [-357.3, 0.0]}\n"
    "{\"at\": 3.6, \"key_down\": \"W\"}\n"
    "{\"at\": 3.74, \"key_up\": \"W\"}\n"
    "{\"at\": 4.24, \"mouse_move\": [-449.7, 0.0]}\n"
    "{\"at\": 4.94, \"key_down\": \"W\"}\n"
    "{\"at\": 5.01, \"key_up\": \"W\"}\n"
    "{\"at\": 5.51, \"mouse_move\": [-179.3, -71.5]}\n"
    "{\"at\": 6.31, \"key_down\": \"E\"}\n"
    "{\"at\": 6.41, \"key_up\": \"E\"}\n"
    "{\"at\": 7.81, \"mouse_move\": [13.7, -17.2]}\n"
    "{\"at\": 8.61, \"key_down\": \"E\"}\n"
    "{\"at\": 8.71, \"key_up\": \"E\"}\n"
    "{\"at\": 9.21, \"mouse_move\": [-209.5, 0.0]}\n"
    "{\"at\": 9.81, \"key_down\": \"W\"}\n"
    "{\"at\": 10.4, \"key_up\": \"W\"}\n"
    "{\"at\": 10.9, \"mouse_move\": [440.6, 0.0]}\n"
    "{\"at\": 11.6, \"key_down\": \"W\"}\n"
    "{\"at\": 11.83, \"key_up\": \"W\"}\n"
    "{\"at\": 12.33, \"mouse_move\": [449.8, 0.0]}\n"
    "{\"at\": 13.03, \"key_down\": \"W\"}\n"
    "{\"at\": 13.17, \"key_up\": \"W\"}\n"
    "{\"at\": 15.17, \"mouse_move\": [220.1, 0.0]}\n"
    "{\"at\": 15.77, \"key_down\": \"W\"}\n"
    "{\"at\": 16.16, \"key_up\": \"W\"}\n"
    "{\"at\": 16.66, \"mouse_move\": [-307.9, 0.0]}\n"
    "{\"at\": 17.36, \"key_down\": \"W\"}\n"
    "{\"at\": 17.4, \"key_up\": \"W\"}\n"
    "{\"at\": 17.9, \"mouse_move\": [-0.1, 0.0]}\n"
    "{\"at\": 18.6, \"key_down\": \"W\"}\n"
    "{\"at\": 18.63, \"key_up\": \"W\"}\n"
    "{\"at\": 19.13, \"mouse_move\": [274.7, 59.6]}\n"
    "{\"at\": 19.93, \"key_down\": \"E\"}\n"
    "{\"at\": 20.03, \"key_up\": \"E\"}\n";

}  // namespace

TEST(PlayerRoomWorldScenario, TheCabinetsKeyOpensTheHallwayAndTheBatteryTakenStaysTakenAfterARestart) {
  ScenarioFolder folder;
  const auto script = folder.Write("play.jsonl", SCRIPT);
  const std::string data = (folder.path / "data").string();
  const GameRun play = RunGame(folder, {"--headless", "--scene", "2", "--data-dir", data, "--dump-objects",
                                        "--dump-store", "--seconds", "21.5", "--input-script", script.string()});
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
