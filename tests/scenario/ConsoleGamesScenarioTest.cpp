// The console in Rilo's room through the executable: the knife-hit wheel, the coin
// drop and the slot machine each played once, by clicks on their own buttons, with a
// fixed seed; the balances they leave in the store, and the same seed giving the same.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <regex>

#include "tests/scenario/ScenarioRunner.h"

namespace {

// The first visit done and a long day ahead, so that nothing but the games runs.
constexpr const char* PREFS = R"({"Task20": 1, "Task21": 1, "Task22": 1, "Task23": 1, "Task24": 1, "Task25": 1,
  "TaskAssigned27": 1, "is_need_show_rilo": 1, "is_new_game_launched": 1, "player_passed_tamagochi": 1,
  "Money": 500, "Energy": 6, "money_total_count": 7})";
constexpr const char* REMOTE = R"({"config_ads_enabled": false, "night_time_wait_period": 600})";

// The console's start sequence takes 3 s; then each game: play, claim, close.
constexpr const char* PLAY_ALL_THREE = R"({"at": 0.5, "invoke": "GameManager.StartPlayStation", "target": "RoomFlow"}
{"at": 4.0, "click": "ConsoleScreen/GameMenu/KnifeHit"}
{"at": 4.5, "click": "HitButton"}
{"at": 8.0, "click": "ClaimButton"}
{"at": 9.0, "click": "CloseButton"}
{"at": 9.5, "click": "ConsoleScreen/GameMenu/CoinDrop"}
{"at": 10.5, "click": "DropButton"}
{"at": 15.0, "click": "ClaimButton"}
{"at": 16.0, "click": "CloseButton"}
{"at": 16.5, "click": "ConsoleScreen/GameMenu/SlotMachine"}
{"at": 17.0, "click": "PullButton"}
{"at": 22.0, "click": "ClaimButton"}
{"at": 23.0, "click": "CloseButton"}
{"at": 23.5, "click": "ConsoleScreen/GameMenu/Close"}
)";

nlohmann::json Play(const ScenarioFolder& folder, const std::string& seed, GameRun& run,
                    const std::string& prefsText = PREFS, const std::string& script = PLAY_ALL_THREE,
                    double seconds = 25) {
  const auto data = folder.path / ("data" + seed);
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  std::ofstream(data / "remote_config_active.json") << REMOTE;
  const auto prefs = folder.Write("prefs.json", prefsText);
  const auto input = folder.Write("console.jsonl", script);
  run = RunGame(
      folder, {"--headless", "--scene", "4", "--data-dir", data.string(), "--prefs", prefs.string(), "--input-script",
               input.string(), "--seconds", std::to_string(seconds), "--seed", seed, "--dump-store", "--dump-objects"});
  std::istringstream lines(run.out);
  std::string line;
  nlohmann::json store;
  while (std::getline(lines, line)) {
    nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    if (!parsed.is_discarded() && parsed.is_object() && !parsed.contains("objects")) store = std::move(parsed);
  }
  return store;
}

// Whether the object at `path` is active in the run's dump of objects.
bool ActiveInDump(const std::string& out, const std::string& path) {
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("objects")) continue;
    for (const auto& object : parsed["objects"])
      if (object["path"] == path) return object["active"] == true;
  }
  return false;
}

// What the games said they paid: "Knife hit: segment 3 pays 25 Gold", one line per claim.
struct Payouts {
  int claims = 0;
  std::map<std::string, int> byKind;
};

Payouts PaidIn(const std::string& log) {
  Payouts paid;
  static const std::regex PAYS(R"((Knife hit|Coin drop|Slot machine): \w+ \d+ pays (\d+) (\w+))");
  for (auto it = std::sregex_iterator(log.begin(), log.end(), PAYS); it != std::sregex_iterator(); ++it) {
    ++paid.claims;
    paid.byKind[(*it)[1].str() + " " + (*it)[3].str()] += std::stoi((*it)[2].str());
  }
  return paid;
}

TEST(ConsoleGamesScenario, EachGamePlayedOnceLeavesItsCostsAndWinningsInTheStore) {
  ScenarioFolder folder;
  GameRun run;
  const nlohmann::json store = Play(folder, "11", run);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ASSERT_TRUE(store.is_object()) << run.out;
  EXPECT_NE(run.log.find("Stopped..."), std::string::npos) << "the wheel stopped under the knife";
  EXPECT_EQ(run.log.find("not enough gold"), std::string::npos) << run.log;
  EXPECT_EQ(store["is_knife_mini_game_played"], 1);
  EXPECT_EQ(store["is_coin_drop_mini_game_played"], 1);
  EXPECT_EQ(store["is_slot_machine_mini_game_played"], 1);

  // Each game paid once; the wheel's and the coin drop's gold and the slot machine's
  // coins are the game's money, their energy its energy, after a throw (2 energy), a
  // drop (1) and a pull (20 money).
  const Payouts paid = PaidIn(run.log);
  EXPECT_EQ(paid.claims, 3) << run.log;
  auto won = [&](const std::string& kind) { return paid.byKind.count(kind) ? paid.byKind.at(kind) : 0; };
  EXPECT_EQ(store["Money"], 500 - 20 + won("Knife hit Gold") + won("Coin drop Gold") + won("Slot machine Coin"));
  EXPECT_EQ(store["Energy"], 6 - 2 - 1 + won("Knife hit Energy") + won("Coin drop Energy"));
  EXPECT_EQ(store["totalDiamond"], won("Slot machine Diamond"));
  EXPECT_EQ(store["totalGem1"], won("Knife hit Gem1"));
  EXPECT_EQ(store["totalGem2"], won("Coin drop Gem2"));
  EXPECT_EQ(store["money_total_count"], 7) << "console winnings are not income";

  // The same seed and clicks: the same spin, drop and pull.
  GameRun again;
  const nlohmann::json repeated = Play(folder, "11", again);
  for (const char* key : {"Money", "Energy", "totalGem1", "totalGem2", "totalDiamond"})
    EXPECT_EQ(repeated[key], store[key]) << key;
}

TEST(ConsoleGamesScenario, AThrowWithoutEnoughEnergyOpensTheOfferAndChargesNothing) {
  ScenarioFolder folder;
  GameRun run;
  std::string prefs = PREFS;
  prefs.replace(prefs.find(R"("Energy": 6)"), 11, R"("Energy": 1)");
  const nlohmann::json store =
      Play(folder, "11", run, prefs, R"({"at": 0.5, "invoke": "GameManager.StartPlayStation", "target": "RoomFlow"}
{"at": 4.0, "click": "ConsoleScreen/GameMenu/KnifeHit"}
{"at": 4.5, "click": "HitButton"}
)",
           6);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("Player does not have enough gold."), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Stopped..."), std::string::npos) << "no knife was thrown";
  EXPECT_TRUE(ActiveInDump(run.out, "HUD/Offers/NoEnergy")) << "the no-energy offer is open";
  EXPECT_EQ(store["Energy"], 1);
  EXPECT_EQ(store["Money"], 500);
}

}  // namespace
