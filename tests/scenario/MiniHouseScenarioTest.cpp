// The mini house played through the executable with the mouse alone: the clothes
// dragged into the bin, the rating prompt put off, the soup products bought in the
// shop, the vegetables cut on the board, and the fall into Rilo's room.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/scenario/RunOutput.h"

namespace {

using namespace scenario;

struct Point {
  int x, y;  // screen pixels from the top-left corner, as scripts give them
};

// Where the house's camera shows each piece of clothing and the bin's floor, at 1280x720.
const Point CLOTHES[] = {{818, 411}, {841, 299}, {572, 274}, {620, 446}, {485, 334}};
const Point BIN{377, 437};
const Point BOARD_MIDDLE{640, 355};  // where the board's camera shows each vegetable

std::string Event(double at, const std::string& body) {
  std::ostringstream line;
  line << "{\"at\": " << at << ", " << body << "}\n";
  return line.str();
}

// Puts the pointer on the piece (a click), presses there, moves it onto the bin and lets go.
std::string DragIntoTheBin(double at, Point piece) {
  return Event(at, "\"click\": [" + std::to_string(piece.x) + ", " + std::to_string(piece.y) + "]") +
         Event(at + 0.2, "\"mouse_down\": 0") +
         Event(at + 0.3,
               "\"mouse_move\": [" + std::to_string(BIN.x - piece.x) + ", " + std::to_string(piece.y - BIN.y) + "]") +
         Event(at + 0.5, "\"mouse_up\": 0");
}

std::string PlayTheHouse() {
  std::string script;
  double at = 14;  // Rilo's opening lines are over and the task is on the panel
  for (const Point& piece : CLOTHES) {
    script += DragIntoTheBin(at, piece);
    at += 1.2;
  }
  script += Event(30, "\"click\": \"LaterButton\"");  // the rating prompt of the second task
  script += Event(31, "\"click\": \"ShopButton\"");
  script += Event(32, "\"click\": \"BuyButton\"");
  // The board comes at 41.5 s; a tap cuts what lies under it, one piece a tap.
  for (at = 41.6; at < 52; at += 0.25)
    script += Event(at, "\"click\": [" + std::to_string(BOARD_MIDDLE.x) + ", " + std::to_string(BOARD_MIDDLE.y) + "]");
  return script;
}

// Timed interstitials are switched off, as the remote configuration can: a test ad
// at the first minute would stand the game still until someone closed it.
void WithoutTimedAds(const ScenarioFolder& folder) {
  folder.Write("data/remote_config_active.json", R"({"config_show_inter_on_time": false})");
}

}  // namespace

// The same mouse plays both schemes: on the touch scheme it is the finger.
class MiniHouseScenario : public testing::TestWithParam<const char*> {};

TEST_P(MiniHouseScenario, TheMouseAloneTidiesShopsCooksAndFallsIntoRiloRoom) {
  ScenarioFolder folder;
  WithoutTimedAds(folder);
  const auto script = folder.Write("house.jsonl", PlayTheHouse());
  const auto prefs = folder.Write("prefs.json", R"({"Money": 30})");
  const GameRun run = RunGame(
      folder, {"--headless", "--window", "1280x720", "--controls", GetParam(), "--scene", "3", "--data-dir",
               (folder.path / "data").string(), "--prefs", prefs.string(), "--seconds", "66", "--input-script",
               script.string(), "--dump-store", "--log-level", "debug"});  // the cooking game's end is a debug line
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const auto loaded = run.log.find("Scene loaded: 4");
  ASSERT_NE(loaded, std::string::npos) << run.log;
  EXPECT_LT(run.log.find("task_done_10"), run.log.find("task_assign_11"));
  EXPECT_LT(run.log.find("task_done_11"), run.log.find("task_assign_12"));
  EXPECT_LT(run.log.find("[debug] Игра окончена"), loaded);
  EXPECT_LT(run.log.find("start_rilo_room_scene"), loaded);
  EXPECT_EQ(run.log.substr(0, loaded).find("[error]"), std::string::npos) << "the house played without a fault\n"
                                                                          << run.log.substr(0, loaded);

  const nlohmann::json store = LastLineWith(run.out, nullptr);
  EXPECT_EQ(store.value("player_passed_tamagochi", 0), 1);
  for (const char* task : {"Task10", "Task11", "Task12"}) EXPECT_EQ(store.value(task, 0), 1) << task;
  // 30, +50 for the clothes, -100 for the products (floored at 0), +20, +100 for the soup.
  EXPECT_EQ(store.value("Money", -1), 120);
  EXPECT_EQ(store.value("achievement_play_tamagotchi", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Controls, MiniHouseScenario, testing::Values("desktop", "mobile"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST(MiniHouseReturnScenario, ComingBackAfterTheClothesTheFloorIsTidyAndTheShopIsDue) {
  ScenarioFolder folder;
  const auto prefs = folder.Write("prefs.json", R"({"Task10": 1, "TaskAssigned10": 1, "TaskAssigned11": 1})");
  const GameRun run = RunGame(folder, {"--headless", "--scene", "3", "--data-dir", (folder.path / "data").string(),
                                       "--prefs", prefs.string(), "--seconds", "3", "--dump-objects"});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Start Rilo Speeches"), std::string::npos);
  const nlohmann::json dump = LastLineWith(run.out, "objects");
  int clothesShown = 0;
  bool shopButtonShown = false;
  for (const auto& object : dump["objects"]) {
    const std::string path = object["path"];
    for (const char* piece : {"Shirt", "Trousers", "Dress", "Sock", "Scarf"})
      if (path == piece && object["active"]) ++clothesShown;
    if (path == "HUD/GameUI/ShopButton") shopButtonShown = object["active"];
  }
  EXPECT_EQ(clothesShown, 0);
  EXPECT_TRUE(shopButtonShown);
}

// The shop's one offer shows what it sells: a bowl of soup, not a plain square.
TEST(MiniHouseShopScenario, TheSoupProductsOfferHasItsPicture) {
  ScenarioFolder folder;
  const GameRun run = RunGame(folder, {"--headless", "--scene", "3", "--frames", "2", "--data-dir",
                                       (folder.path / "data").string(), "--dump-objects"});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const nlohmann::json picture = scenario::FieldsOf(
      scenario::FindObject(scenario::LastDump(run, true), "HUD/ShopPanel/Box/Offer/Picture"), "Image");
  ASSERT_TRUE(picture.is_object()) << run.out.substr(0, 500);
  EXPECT_EQ(picture["sprite"], "icon_soup");
  EXPECT_EQ(run.log.find("icon_soup"), std::string::npos) << "the picture is found:\n" << run.log;
}
