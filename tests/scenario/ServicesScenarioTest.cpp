// The executable's outside services set up by the data folder's services.json: the
// remote configuration fetched from a loopback server changes the menu at the next
// launch, and the events of each run reach the analytics server with the API key.
#include <gtest/gtest.h>

#include "tests/game/services/LoopbackServer.h"
#include "tests/scenario/ScenarioRunner.h"

TEST(ServicesScenario, RemoteValuesFromTheServerChangeTheMenuAtTheNextLaunch) {
  LoopbackServer remote;
  remote.Answer(200, R"({"config_is_launch_from_intro": false, "config_ads_period": 90})");
  LoopbackServer events;
  ScenarioFolder folder;
  const auto data = folder.path / "data";
  folder.Write("data/services.json", R"({"remote_config_url": ")" + remote.Url("/config") + R"(", "analytics_url": ")" +
                                         events.Url("/events") +
                                         R"(", "analytics_api_key": "9e1d2c3b-0000-4000-8000-00000000abcd"})");
  // Counted runs outpace the network headless; a window's frames take real time.
  std::string window;
  if (!WindowPrefix(window)) GTEST_SKIP() << "no display and no xvfb-run";
  const auto minute = folder.Write("minute.jsonl", R"({"at": 0.2, "invoke": "AnalyticManager.LogPlayTime"})");
  const std::vector<std::string> run = {"--data-dir", data.string(), "--seconds",      "3",
                                        "--window",   "640x360",     "--input-script", minute.string()};

  GameRun first = RunGame(folder, run, window);
  ASSERT_EQ(first.exitCode, 0) << first.log;
  EXPECT_NE(first.log.find("Fetch completed successfully!"), std::string::npos) << first.log;
  EXPECT_NE(first.log.find("Ad Period From RC - 60"), std::string::npos) << "read before the fetch";
  EXPECT_EQ(first.log.find("9e1d2c3b"), std::string::npos) << "the API key stays out of the log";
  EXPECT_EQ(remote.Requests().size(), 1u);

  GameRun second = RunGame(folder, run, window);
  ASSERT_EQ(second.exitCode, 0) << second.log;
  EXPECT_NE(second.log.find("Ad Period From RC - 90"), std::string::npos) << second.log;
  EXPECT_NE(second.log.find("isLaunchFromIntro From RC - False"), std::string::npos);
  EXPECT_NE(second.log.find("Fetch throttled until "), std::string::npos) << "an hour has not passed";
  EXPECT_EQ(remote.Requests().size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(data / "analytics"));
  // Each launch's minute event reaches the server (a batch cut short by the exit goes with the next).
  const auto requests = events.Requests();
  std::string delivered;
  for (const auto& request : requests) {
    EXPECT_EQ(request.apiKey, "9e1d2c3b-0000-4000-8000-00000000abcd");
    delivered += request.body;
  }
  EXPECT_NE(delivered.find("playtime_minute_1"), std::string::npos);
  EXPECT_NE(delivered.find("playtime_minute_2"), std::string::npos);
}
