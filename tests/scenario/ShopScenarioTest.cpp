// The seller and the building loop played through the executable with keys and
// the mouse: a poster bought from the seller in the street, hung on a wall of the
// player's room with the hammer, and still on the wall after a restart.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/scenario/RunOutput.h"

namespace {

using namespace scenario;

// Down the street to the seller's stall, turned to face him; four talks (three
// meeting lines, then his shop), the posters' tab and the first poster. The
// clicks are screen points of the 1280x720 layout.
constexpr const char* BUY =
    "{\"at\": 3.0, \"mouse_move\": [-128, 0]}\n"
    "{\"at\": 3.5, \"key_down\": \"W\"}\n"
    "{\"at\": 7.85, \"key_up\": \"W\"}\n"
    "{\"at\": 8.2, \"mouse_move\": [-148, 0]}\n"
    "{\"at\": 9.5, \"key_down\": \"E\"}\n"
    "{\"at\": 9.6, \"key_up\": \"E\"}\n"
    "{\"at\": 10.5, \"key_down\": \"E\"}\n"
    "{\"at\": 10.6, \"key_up\": \"E\"}\n"
    "{\"at\": 11.5, \"key_down\": \"E\"}\n"
    "{\"at\": 11.6, \"key_up\": \"E\"}\n"
    "{\"at\": 12.5, \"key_down\": \"E\"}\n"
    "{\"at\": 12.6, \"key_up\": \"E\"}\n"
    "{\"at\": 13.5, \"click\": [603, 227]}\n"
    "{\"at\": 14.0, \"click\": [364, 373]}\n";

// In the room, turned to the east wall; Tab, the hammer, the posters' tab, the
// poster; a left click on the green hologram builds it.
constexpr const char* PLACE =
    "{\"at\": 1.5, \"mouse_move\": [-225, 0]}\n"
    "{\"at\": 2.5, \"key_down\": \"Tab\"}\n"
    "{\"at\": 2.6, \"key_up\": \"Tab\"}\n"
    "{\"at\": 3.0, \"click\": [563, 320]}\n"
    "{\"at\": 3.5, \"click\": [603, 227]}\n"
    "{\"at\": 4.0, \"click\": [364, 373]}\n"
    "{\"at\": 5.0, \"mouse_down\": 0}\n"
    "{\"at\": 5.1, \"mouse_up\": 0}\n";

}  // namespace

TEST(ShopScenario, APosterBoughtFromTheSellerHangsOnTheRoomsWallAfterARestart) {
  ScenarioFolder folder;
  const std::string data = (folder.path / "data").string();
  const auto prefs = folder.Write("prefs.json", "{\"Money\": 30}");
  const auto buy = folder.Write("buy.jsonl", BUY);
  const GameRun street = RunGame(folder, {"--headless", "--scene", "1", "--data-dir", data, "--prefs", prefs.string(),
                                          "--dump-store", "--seconds", "14.5", "--input-script", buy.string()});
  ASSERT_EQ(street.exitCode, 0) << street.log;
  const nlohmann::json bought = LastLineWith(street.out, "Money");
  EXPECT_EQ(bought["Meet_Before_Seller"], 1) << "the meeting lines were said";
  EXPECT_EQ(bought["PosterSun"], 1) << street.log;
  EXPECT_EQ(bought["Money"], 20) << "the sunny poster costs 10";

  const auto place = folder.Write("place.jsonl", PLACE);
  const GameRun room = RunGame(folder, {"--headless", "--scene", "2", "--data-dir", data, "--dump-store", "--seconds",
                                        "6", "--input-script", place.string()});
  ASSERT_EQ(room.exitCode, 0) << room.log;
  const nlohmann::json placed = LastLineWith(room.out, "Money");
  EXPECT_EQ(placed["PosterSun"], 0) << room.log;
  EXPECT_EQ(placed["PosterSun_Count"], 0);
  ASSERT_TRUE(placed.contains("PosterSun0_PosX")) << room.log;
  EXPECT_NEAR(double(placed["PosterSun0_PosX"]), 4.0, 0.05) << "on the east wall's face";

  const GameRun again = RunGame(
      folder, {"--headless", "--scene", "2", "--data-dir", data, "--dump-objects", "--dump-store", "--seconds", "1"});
  ASSERT_EQ(again.exitCode, 0) << again.log;
  const nlohmann::json dump = LastLineWith(again.out, "objects");
  nlohmann::json poster;
  for (const auto& object : dump["objects"])
    if (object["path"] == "PlacedEquipment/PosterSun") poster = object;
  ASSERT_FALSE(poster.is_null()) << "the poster is back";
  for (int axis = 0; axis < 3; ++axis) {
    const char* keys[] = {"PosterSun0_PosX", "PosterSun0_PosY", "PosterSun0_PosZ"};
    EXPECT_NEAR(double(poster["position"][axis]), double(placed[keys[axis]]), 1e-4) << keys[axis];
  }
  EXPECT_EQ(LastLineWith(again.out, "Money")["PosterSun0_PosX"], placed["PosterSun0_PosX"]) << "the record is kept";
}
