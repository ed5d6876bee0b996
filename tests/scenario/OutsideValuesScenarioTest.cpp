// Values from outside through the executable, one table per class: numbers of the service settings
// and the store at the ends of their ranges, text that is not UTF-8 in each store, and SQL planted in
// a store file. Each run ends normally, names what it changed or refused, and keeps the save.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "tests/scenario/ScenarioRunner.h"

namespace {

namespace fs = std::filesystem;

// Only a guard against a hang (a placement loop that cannot end): a run takes well under a second.
const std::string HANG_GUARD = "timeout 60 ";

GameRun RunIn(const ScenarioFolder& folder, std::vector<std::string> more) {
  std::vector<std::string> arguments = {"--headless", "--frames", "30", "--data-dir", (folder.path / "data").string()};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return RunGame(folder, arguments, HANG_GUARD);
}

void ExecSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

struct NumberCase {
  std::string name;
  std::string services;  // services.json
  std::string prefs;     // the store, seeded
  std::string scene = "0";
  std::string message;  // in the log of the first launch
};

std::ostream& operator<<(std::ostream& out, const NumberCase& c) { return out << c.name; }

class OutsideNumber : public testing::TestWithParam<NumberCase> {};

// Twice: a value kept from the first launch (the time of the last fetch) is read by the second. A
// count from the store is guarded by the hang guard alone: the room has to come up at all.
TEST_P(OutsideNumber, IsHeldInsideItsRangeAndNamed) {
  const NumberCase& c = GetParam();
  ScenarioFolder folder;
  folder.Write("data/services.json", c.services.empty() ? "{}" : c.services);
  folder.Write("prefs.json", c.prefs.empty() ? "{}" : c.prefs);
  for (int launch = 1; launch <= 2; ++launch) {
    const GameRun run = RunIn(folder, {"--scene", c.scene, "--prefs", (folder.path / "prefs.json").string()});
    EXPECT_EQ(run.exitCode, 0) << "launch " << launch << "\n" << run.log;
    // The second launch may not reach the value at all (a fetch it throttles).
    if (launch == 1) {
      EXPECT_NE(run.log.find(c.message), std::string::npos) << run.log;
    }
  }
}

std::vector<NumberCase> NumberCases() {
  const std::string server = R"("remote_config_url": "http://127.0.0.1:9/", "analytics_url": "http://127.0.0.1:9/e")";
  std::vector<NumberCase> cases;
  const std::pair<const char*, const char*> keys[] = {
      {"house_ads_fail_first_loads", "Huge"},
      {"analytics_batch_size", "Huge"},
      {"analytics_timeout_seconds", "Huge"},
      {"remote_config_timeout_seconds", "Huge"},
      {"remote_config_fetch_interval_seconds", "Huge"},
      {"remote_config_poll_seconds", "Huge"},
      {"house_ads_load_seconds", "Huge"},
  };
  for (const auto& [key, kind] : keys) {
    for (const char* value : {"1e300", "-1e300"}) {
      // A poll period at or below 0 means no polling: nothing to hold.
      if (std::string(key) == "remote_config_poll_seconds" && value[0] == '-') continue;
      NumberCase c;
      c.name = std::string(key) + (value[0] == '-' ? "_NegativeHuge" : "_Huge");
      c.services = "{" + server + R"(, ")" + key + R"(": )" + value + "}";
      c.message = "The service setting '" + std::string(key) + "'";
      cases.push_back(c);
    }
  }
  NumberCase tinyPoll{"remote_config_poll_seconds_Tiny", "{" + server + R"(, "remote_config_poll_seconds": 1e-7})", "",
                      "0", "'remote_config_poll_seconds' is 1e-07 s, below its least value; 0.1 s is used"};
  cases.push_back(tinyPoll);
  NumberCase farFetch{"remote_config_fetch_interval_seconds_1e17",
                      "{" + server + R"(, "remote_config_fetch_interval_seconds": 1e17})", "", "0",
                      "'remote_config_fetch_interval_seconds' is 1e+17, past its limit"};
  cases.push_back(farFetch);
  const std::string top = std::to_string(INT_MAX);
  cases.push_back({"PlantCountAtTheTop", "", R"({"Plant_Count": )" + top + R"(, "player_passed_intro": 1})", "2", ""});
  cases.push_back({"LampCountOfThirtyMillion", "", R"({"Lamp_Count": 30000000, "player_passed_intro": 1})", "3", ""});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Limits, OutsideNumber, testing::ValuesIn(NumberCases()),
                         [](const testing::TestParamInfo<NumberCase>& info) { return info.param.name; });

// Bytes that are not UTF-8 where each store keeps text: the dumps still print valid JSON, the log
// names the key, and the other saves stay.
struct TextCase {
  std::string name;
  std::string store;  // in the data folder
  std::string sql;
  std::string message;
};

std::ostream& operator<<(std::ostream& out, const TextCase& c) { return out << c.name; }

class NotUtf8 : public testing::TestWithParam<TextCase> {};

TEST_P(NotUtf8, IsRepairedOrRefusedWhereItIsRead) {
  const TextCase& c = GetParam();
  ScenarioFolder folder;
  folder.Write("data/services.json", R"({"analytics_url": "http://127.0.0.1:9/e"})");
  folder.Write("prefs.json", R"({"Money": 77})");
  ASSERT_EQ(RunIn(folder, {"--prefs", (folder.path / "prefs.json").string()}).exitCode, 0);
  const fs::path store = folder.path / "data" / c.store;
  ASSERT_TRUE(fs::exists(store)) << c.store << " is made by the first launch";
  ExecSql(store, c.sql);

  const GameRun run = RunIn(folder, {"--dump-store", "--dump-objects"});
  EXPECT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find(c.message), std::string::npos) << run.log;
  // The objects come first, then the store, a line each.
  const std::size_t split = run.out.find('\n');
  ASSERT_NE(split, std::string::npos) << run.out;
  EXPECT_FALSE(nlohmann::json::parse(run.out.substr(0, split), nullptr, false).is_discarded())
      << "the objects' dump is valid JSON";
  const nlohmann::json dump = nlohmann::json::parse(run.out.substr(split + 1), nullptr, false);
  ASSERT_TRUE(dump.is_object()) << "the store's dump is valid JSON";
  EXPECT_EQ(dump.value("Money", 0), 77);
}

INSTANTIATE_TEST_SUITE_P(
    EachStore, NotUtf8,
    testing::Values(TextCase{"SettingsValue", "settings.db",
                             "INSERT OR REPLACE INTO settings VALUES('ProfileName', 2, CAST(X'436166E9' AS TEXT))",
                             "not UTF-8 under key \"ProfileName\""},
                    TextCase{"SettingsKey", "settings.db",
                             "INSERT INTO settings VALUES(CAST(X'4D6F6E6579FF' AS TEXT), 0, 5)",
                             "a key that is not UTF-8"},
                    TextCase{"AnalyticsInstallId", "analytics_queue.db",
                             "INSERT OR REPLACE INTO settings VALUES('install_id', 2, CAST(X'FFFE41' AS TEXT))",
                             "not UTF-8 under key \"install_id\""},
                    TextCase{"ServicesValue", "services.db",
                             "INSERT OR REPLACE INTO settings VALUES('player_id', 2, CAST(X'C0AF' AS TEXT))",
                             "not UTF-8 under key \"player_id\""}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// A trigger planted to rewrite Money on every save: the next launch's save is what the game wrote,
// and the dump prints what is in the file.
TEST(PlantedSql, NeverRunsAndTheSaveIsKept) {
  ScenarioFolder folder;
  folder.Write("ten.json", R"({"Money": 10})");
  folder.Write("more.json", R"({"Money": 25})");
  ASSERT_EQ(RunIn(folder, {"--prefs", (folder.path / "ten.json").string()}).exitCode, 0);
  ExecSql(folder.path / "data" / "settings.db",
          "CREATE TRIGGER zero AFTER UPDATE ON settings BEGIN UPDATE settings SET value = 0 WHERE key = 'Money'; END");
  const GameRun seeded = RunIn(folder, {"--prefs", (folder.path / "more.json").string()});
  EXPECT_EQ(seeded.exitCode, 0) << seeded.log;
  EXPECT_NE(seeded.log.find("carries a trigger \"zero\" that the game never runs"), std::string::npos) << seeded.log;
  const GameRun next = RunIn(folder, {"--dump-store"});
  EXPECT_EQ(nlohmann::json::parse(next.out, nullptr, false).value("Money", -1), 25) << next.out;
}

}  // namespace
