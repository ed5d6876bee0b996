// What the executable keeps when a run ends badly: a second game on the same data folder, a
// server that drips or floods as the game exits, the services' store locked at the exit save,
// and a task reward that a quit left due.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/SettingsStore.h"
#include "tests/engine/core/LockHeldElsewhere.h"
#include "tests/game/services/HostileServer.h"
#include "tests/scenario/ScenarioRunner.h"

namespace {

namespace fs = std::filesystem;

// Only a guard against a hang: each run takes a few seconds at most.
const std::string HANG_GUARD = "timeout 40 ";
constexpr int EXIT_HUNG = 124;
constexpr int EXIT_PROGRESS_LOST = 5;
constexpr int EXIT_ALREADY_RUNNING = 6;

nlohmann::json Store(const GameRun& run) {
  const auto start = run.out.find('{');
  if (start == std::string::npos) return nlohmann::json();
  return nlohmann::json::parse(run.out.substr(start), nullptr, false);
}

class ExitScenario : public testing::Test {
 protected:
  GameRun Run(std::vector<std::string> more = {}, const std::string& frames = "30") {
    std::vector<std::string> arguments = {"--headless", "--frames",    frames,
                                          "--data-dir", data.string(), "--dump-store"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return RunGame(folder, arguments, HANG_GUARD);
  }
  GameRun RunWithPrefs(const std::string& prefs, const std::string& frames = "30") {
    return Run({"--prefs", folder.Write("prefs.json", prefs).string()}, frames);
  }
  ScenarioFolder folder;
  fs::path data = folder.path / "data";
  GameRun firstRun;
};

}  // namespace

TEST_F(ExitScenario, ASecondGameOnTheSameFolderSaysSoAndLeavesTheFirstOnesFilesAlone) {
  ASSERT_EQ(RunWithPrefs(R"({"Money": 40})").exitCode, 0);
  const auto storeTime = fs::last_write_time(data / "settings.db");
  // The running game's lock, taken as the game takes it.
  const int running = open((data / "rilo.lock").c_str(), O_RDWR);
  ASSERT_GE(running, 0);
  ASSERT_EQ(flock(running, LOCK_EX | LOCK_NB), 0);

  const GameRun second = RunWithPrefs(R"({"Money": 999})");
  EXPECT_EQ(second.exitCode, EXIT_ALREADY_RUNNING) << second.log;
  EXPECT_NE(second.log.find("the game is already running with the data folder"), std::string::npos) << second.log;
  EXPECT_EQ(fs::last_write_time(data / "settings.db"), storeTime);
  EXPECT_FALSE(fs::exists(data / "rilo.log.1")) << "the running game's log is not turned over";
  close(running);

  const GameRun after = Run();
  EXPECT_EQ(after.exitCode, 0) << after.log;
  EXPECT_EQ(Store(after)["Money"], 40);
}

class ExitWithAHostileServer : public ExitScenario, public testing::WithParamInterface<HostileServer::Kind> {};

// The remote configuration is fetched as the menu starts; the run ends while the answer still
// comes. The save does not wait for it, and the exit waits for it 2 s at most.
TEST_P(ExitWithAHostileServer, CannotHoldTheExitOrTheSave) {
  HostileServer server(GetParam());
  folder.Write("data/services.json",
               R"({"remote_config_url": ")" + server.Url("/config") + R"(", "remote_config_timeout_seconds": 60})");
  // Headless frames are fast: enough of them for the fetch's request to reach the server.
  const GameRun run = RunWithPrefs(R"({"Money": 77})", "100000");
  ASSERT_NE(run.exitCode, EXIT_HUNG) << "the server held the exit";
  EXPECT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(Store(run)["Money"], 77);
  EXPECT_GE(server.Requests(), 1) << "the fetch reached the server";
  const bool dripping = GetParam() == HostileServer::Kind::Drip;
  const std::string said = dripping ? "the requests still in flight are cut off" : "larger than 1048576 bytes";
  EXPECT_NE(run.log.find(said), std::string::npos) << run.log;
}

INSTANTIATE_TEST_SUITE_P(Servers, ExitWithAHostileServer,
                         testing::Values(HostileServer::Kind::Drip, HostileServer::Kind::Flood), [](const auto& info) {
                           return info.param == HostileServer::Kind::Drip ? std::string("Dripping")
                                                                          : std::string("Flooding");
                         });

// The first launch signs a new player in, and the services' store that should keep the id is
// locked by another program until after the exit: the id is lost, and the exit status says so.
TEST_F(ExitScenario, ALockedServicesStoreAtExitIsALossTheExitStatusTells) {
  fs::create_directories(data);
  {
    LockHeldElsewhere lock(data / "services.db", std::chrono::seconds(60));
    ASSERT_TRUE(lock.Locked());
    const GameRun locked = Run();
    EXPECT_EQ(locked.exitCode, EXIT_PROGRESS_LOST) << locked.log;
    EXPECT_NE(locked.log.find("services.db could not be written in this run; the changes since the start are lost"),
              std::string::npos)
        << locked.log;
  }
  const auto playerId = [this] {
    engine::SettingsStore services;
    return services.Open(data / "services.db") ? services.GetString("local_player_id") : std::string();
  };
  const GameRun free = Run();
  EXPECT_EQ(free.exitCode, 0) << free.log;
  const std::string id = playerId();
  EXPECT_FALSE(id.empty()) << "the next launch keeps its new player";
  EXPECT_EQ(Run().exitCode, 0);
  EXPECT_EQ(playerId(), id) << "and signs the same player in after it";
}

TEST_F(ExitScenario, TheCoinsOfATaskThatAQuitLeftDueArePaidAtTheNextStartOnce) {
  const GameRun start = RunWithPrefs(R"({"Money": 5, "task_reward_due_3": 20, "task_reward_due_31": 15})");
  ASSERT_EQ(start.exitCode, 0) << start.log;
  const nlohmann::json store = Store(start);
  EXPECT_EQ(store["Money"], 40);
  EXPECT_EQ(store["money_total_count"], 35);
  EXPECT_FALSE(store.contains("task_reward_due_3"));
  EXPECT_FALSE(store.contains("task_reward_due_31"));
  EXPECT_EQ(Store(Run())["Money"], 40) << "paid once";
}

// Two real games: the second starts while the first plays, and is turned away; the first
// plays on and keeps what it saved. The first fetches from a server that drips, so that it is
// still there, at the latest in its 2 s wait for the network at exit, when the second starts.
TEST_F(ExitScenario, ASecondGameStartedWhileTheFirstPlaysIsTurnedAway) {
  HostileServer server(HostileServer::Kind::Drip);
  folder.Write("data/services.json", R"({"remote_config_url": ")" + server.Url("/config") + R"("})");
  const auto prefs = folder.Write("prefs.json", R"({"Money": 55})");
  std::thread first([&] {
    firstRun = RunGame(
        folder,
        {"--headless", "--frames", "100000", "--data-dir", data.string(), "--prefs", prefs.string(), "--dump-store"},
        HANG_GUARD);
  });
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (server.Requests() == 0 && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ScenarioFolder secondFolder;
  const GameRun second =
      RunGame(secondFolder, {"--headless", "--frames", "5", "--data-dir", data.string()}, HANG_GUARD);
  first.join();
  EXPECT_EQ(second.exitCode, EXIT_ALREADY_RUNNING) << second.log;
  EXPECT_EQ(firstRun.exitCode, 0) << firstRun.log;
  EXPECT_EQ(Store(firstRun)["Money"], 55);
}
