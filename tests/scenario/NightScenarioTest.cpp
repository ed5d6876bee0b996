// A night in Rilo's house through the executable: one survived (the batteries found
// and placed, the teleport reached, the morning and the next countdown), one not
// (caught in her room, the game-over panel, back to a working menu).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/scenario/ScenarioRunner.h"

namespace {

// The first visit done, a day under way: the night falls 30 s after the start, and no
// interstitial stands the clock still meanwhile.
constexpr const char* PREFS = R"({"Task20": 1, "Task21": 1, "Task22": 1, "Task23": 1, "Task24": 1, "Task25": 1,
  "TaskAssigned27": 1, "is_need_show_rilo": 1, "is_new_game_launched": 1, "player_passed_tamagochi": 1})";
constexpr const char* REMOTE = R"({"config_ads_enabled": false, "night_time_wait_period": 30})";
constexpr double NIGHT_FALLS = 30;

// From her room through the hall and the kitchen into the bathroom, off her night round,
// and along its north wall to the sink: she follows by day and stops short of the player.
constexpr const char* TO_THE_BATHROOM = R"({"at": 0.5, "key_down": "W"}
{"at": 0.95, "key_up": "W"}
{"at": 1.6, "mouse_move": [-225, 0]}
{"at": 2.2, "key_down": "W"}
{"at": 3.6, "key_up": "W"}
{"at": 4.8, "key_down": "W"}
{"at": 6.0, "key_up": "W"}
{"at": 6.4, "mouse_move": [-225, 0]}
{"at": 7.0, "key_down": "W"}
{"at": 7.6, "key_up": "W"}
{"at": 8.6, "key_down": "W"}
{"at": 10.5, "key_up": "W"}
{"at": 11.0, "mouse_move": [-225, 0]}
{"at": 11.6, "key_down": "W"}
{"at": 13.4, "key_up": "W"}
)";

// At night: each battery taken as the camera takes an aimed item on E, the four given to
// the hall's charger, then back east along the wall into the teleport's glow.
constexpr const char* THE_NIGHT =
    R"({"at": 36.0, "invoke": "Inventory.CollectItem", "target": "Player", "args": ["Battery", true, true]}
{"at": 36.5, "invoke": "Inventory.CollectItem", "target": "Player", "args": ["BatteryBlue", true, true]}
{"at": 37.0, "invoke": "Inventory.CollectItem", "target": "Player", "args": ["BatteryGreen", true, true]}
{"at": 37.5, "invoke": "Inventory.CollectItem", "target": "Player", "args": ["BatteryRed", true, true]}
{"at": 43.0, "invoke": "Inventory.TakeNeededItems", "target": "Night/BatteryKeeper", "args": ["Player"]}
{"at": 49.0, "mouse_move": [450, 0]}
{"at": 49.6, "key_down": "W"}
{"at": 51.0, "key_up": "W"}
)";

struct NightRun {
  GameRun run;
  nlohmann::json objects;
  nlohmann::json store;
};

NightRun Play(const ScenarioFolder& folder, double seconds, const std::string& script) {
  const auto data = folder.path / "data";
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  std::ofstream(data / "remote_config_active.json") << REMOTE;
  const auto prefs = folder.Write("prefs.json", PREFS);
  const auto input = folder.Write("night.jsonl", script);
  NightRun night;
  night.run = RunGame(
      folder, {"--headless", "--scene", "4", "--data-dir", data.string(), "--prefs", prefs.string(), "--input-script",
               input.string(), "--seconds", std::to_string(seconds), "--dump-objects", "--dump-store"});
  std::istringstream lines(night.run.out);
  std::string line;
  while (std::getline(lines, line)) {
    nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) continue;
    // The target first: the assignment moves from `parsed` before its left side is read.
    nlohmann::json& target = parsed.contains("objects") ? night.objects : night.store;
    target = std::move(parsed);
  }
  return night;
}

const nlohmann::json& Find(const nlohmann::json& dump, const std::string& path) {
  static const nlohmann::json none;
  for (const auto& object : dump["objects"])
    if (object["path"] == path) return object;
  return none;
}

bool Active(const nlohmann::json& dump, const std::string& path) {
  const nlohmann::json& object = Find(dump, path);
  return object.is_object() && bool(object["active"]);
}

nlohmann::json Field(const nlohmann::json& dump, const std::string& path, const std::string& component,
                     const std::string& field) {
  for (const auto& part : Find(dump, path)["components"])
    if (part["class"] == component) return part["fields"][field];
  return nlohmann::json();
}

// Each of `events` in the log, in this order.
testing::AssertionResult InOrder(const std::string& log, const std::vector<std::string>& events) {
  std::size_t at = 0;
  for (const std::string& event : events) {
    at = log.find(event, at);
    if (at == std::string::npos) return testing::AssertionFailure() << "no '" << event << "' in order in\n" << log;
    at += event.size();
  }
  return testing::AssertionSuccess();
}

constexpr const char* CAUGHT = "Игрок пойман! Игра окончена.";

}  // namespace

TEST(NightScenario, ANightSurvivedBringsTheMorningBackAndTheNextCountdown) {
  ScenarioFolder folder;
  const NightRun night = Play(folder, 62, std::string(TO_THE_BATHROOM) + THE_NIGHT);
  ASSERT_EQ(night.run.exitCode, 0) << night.run.log;
  EXPECT_EQ(night.run.log.find(CAUGHT), std::string::npos) << night.run.log;
  EXPECT_TRUE(
      InOrder(night.run.log, {"start_night_switch_timer", "night_switch_enter", "task_done_27", "task_assign_30",
                              "task_done_30", "task_assign_31", "task_done_31", "task_assign_32", "task_done_32",
                              "achievement_survivor", "start_night_switch_timer", "task_assign_27"}));

  // The four batteries sit in the charger; the player's pockets are empty.
  EXPECT_EQ(night.store["inventory4"], "Battery;BatteryBlue;BatteryGreen;BatteryRed;");
  EXPECT_EQ(night.store.value("inventory0", ""), "");
  // Day again: the day task is back, the night's are forgotten for the next night.
  EXPECT_EQ(night.store["TaskAssigned27"], 1);
  EXPECT_EQ(night.store["Task27"], 0);
  for (const char* key : {"Task30", "TaskAssigned30", "Task31", "TaskAssigned31", "Task32", "TaskAssigned32"})
    EXPECT_FALSE(night.store.contains(key)) << key;
  EXPECT_EQ(night.store["is_night_started"], 0);
  EXPECT_EQ(night.store["player_night_enter_count"], 1);
  EXPECT_EQ(night.store["Money"], 20 + 20 + 30) << "each of the night's three tasks pays";

  // The countdown runs again on the monitor; the day's lamps and the friendly Rilo are back.
  const nlohmann::json& objects = night.objects;
  EXPECT_TRUE(bool(Field(objects, "TaskTimer", "TaskTimer", "isRunning")));
  const double remaining = Field(objects, "TaskTimer", "TaskTimer", "remainingTime");
  EXPECT_GT(remaining, 20);
  EXPECT_LT(remaining, NIGHT_FALLS - 1);
  EXPECT_TRUE(Active(objects, "Night/ScannerMonitor/MonitorCanvas"));
  EXPECT_TRUE(Active(objects, "Lamps/Day"));
  EXPECT_FALSE(Active(objects, "Lamps/Night"));
  EXPECT_FALSE(Active(objects, "Rilo/Crazy"));
  EXPECT_TRUE(Active(objects, "Rilo/Default"));
  EXPECT_FALSE(Active(objects, "Night/Teleport/Glow"));
  EXPECT_FALSE(Active(objects, "Night/LoopBatteryScannerZone"));
  // The console and the stove, put out of use at nightfall, work again.
  for (const char* path : {"RiloRoomThings/Console", "Kitchen/CookingSpot"}) {
    for (const auto& part : Find(objects, path)["components"]) {
      if (part["class"] == "ItemScript") {
        EXPECT_TRUE(bool(part["enabled"])) << path;
      }
    }
  }
}

TEST(NightScenario, CaughtInHerRoomTheGameEndsFourSecondsLaterAndTheMenuStillWorks) {
  ScenarioFolder folder;
  // The player stays where they fell in, in her room, the last point of her night round.
  const NightRun over = Play(folder, 90, "");
  ASSERT_EQ(over.run.exitCode, 0) << over.run.log;
  ASSERT_NE(over.run.log.find(CAUGHT), std::string::npos) << over.run.log;
  EXPECT_TRUE(Active(over.objects, "HUD/GameOver"));
  EXPECT_FALSE(Active(over.objects, "HUD/GameUI"));
  EXPECT_EQ(over.store["is_night_started"], 0);
  // The game stood still when the panel came: its clock tells when that was.
  const double shown = over.objects["gameTime"];
  EXPECT_GT(shown, NIGHT_FALLS + 4);
  EXPECT_LT(shown, NIGHT_FALLS + 60) << "her round, B, C and then A in her room, takes under a minute";

  const NightRun before = Play(folder, shown - 4.1, "");
  EXPECT_EQ(before.run.log.find(CAUGHT), std::string::npos) << "caught more than 4 s before the panel";
  const NightRun caught = Play(folder, shown - 3.9, "");
  EXPECT_NE(caught.run.log.find(CAUGHT), std::string::npos) << "not yet caught 4 s before the panel";
  EXPECT_FALSE(Active(caught.objects, "HUD/GameOver"));
  EXPECT_FALSE(Active(caught.objects, "HUD/GameUI"));

  // The panel's main-menu button leads to a menu whose buttons work.
  const std::string toMenu = R"({"at": )" + std::to_string(shown + 1) + R"(, "click": "HUD/GameOver/MainMenu"})" +
                             "\n" + R"({"at": )" + std::to_string(shown + 4) + R"(, "click": "ContinueButton"})" + "\n";
  const NightRun menu = Play(folder, shown + 8, toMenu);
  ASSERT_EQ(menu.run.exitCode, 0) << menu.run.log;
  EXPECT_TRUE(InOrder(menu.run.log, {CAUGHT, "Scene loaded: 0 (MainMenu)", "Scene loaded: 4 (RiloRoom)"}));
}
