// The remote configuration fetched over HTTP from a loopback server: values that do
// not fit refused by key, failures, throttling kept across launches, the activated
// values of the last launch, and polled updates reaching the listener.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "game/ads/AdsManager.h"
#include "game/ads/MediationAdsProvider.h"
#include "game/core/AppSettings.h"
#include "game/services/RemoteConfig.h"
#include "game/services/RemoteSettings.h"
#include "game/services/ServiceSettings.h"
#include "tests/game/services/LoopbackServer.h"
#include "tests/scenario/ScenarioRunner.h"

using namespace engine;

namespace {

// RemoteConfig and ServiceSettings are shared by the whole process, so the fixture sets both up
// and empties both again. The server and the folder are members, which makes them ready before the
// constructor's body and still alive during the destructor's.
class RemoteConfigServer : public testing::Test {
 protected:
  // The address needs the server's port, and it is set before Launch so the configuration starts
  // with it. The timeout of 0.3 seconds is well under the two seconds FramesUntil waits, so a slow
  // answer is reported as a failed fetch and not as a test that ran out of time.
  RemoteConfigServer() {
    ServiceSettings::Instance().Clear();
    ServiceSettings::Instance().SetString("remote_config_url", server.Url("/config"));
    ServiceSettings::Instance().SetNumber("remote_config_timeout_seconds", 0.3);
    Launch();
  }
  ~RemoteConfigServer() override {
    // Lets go of this test's folder while it still exists, so the next test does not inherit its
    // values or throttling.
    RemoteConfig::Instance().Reset({});
    ServiceSettings::Instance().Clear();
  }

  // A new launch on the same data folder, defaults registered.
  void Launch() {
    // Reset on the same folder drops what is in memory and keeps what was stored there: activated
    // values and the time of the last fetch come back.
    config.Reset(folder.path);
    config.SetDefaults(RemoteSettings::Defaults(), [] {});
    world.Frame(1.0 / 60.0);
  }

  // Runs frames until the callback has filled `outcome`. On a timeout it stays empty, which equals
  // neither Completed nor Faulted, so the caller's comparison fails too.
  std::optional<FetchTaskOutcome> FetchNow() {
    std::optional<FetchTaskOutcome> outcome;
    config.Fetch([&](FetchTaskOutcome task) { outcome = task; });
    EXPECT_TRUE(FramesUntil(world, [&] { return outcome.has_value(); }));
    return outcome;
  }

  // Waits for the activation to finish and ignores the flag it reports. It is also used after
  // failed fetches, where the values in use are what the tests check.
  void ActivateNow() {
    bool done = false;
    config.Activate([&](bool) { done = true; });
    EXPECT_TRUE(FramesUntil(world, [&] { return done; }));
  }

  LoopbackServer server;
  ScenarioFolder folder;
  World world;
  RemoteConfig& config = RemoteConfig::Instance();
};

}  // namespace

TEST_F(RemoteConfigServer, FittingValuesAreActivatedAndKeptForTheNextLaunch) {
  // Two of the five values fit, 90 and true. The number 0 for a boolean, the negative period and
  // the string "no" are refused, which makes the three warnings, yet the fetch as a whole
  // completes.
  server.Answer(200, R"({"config_ads_period": 90, "config_ads_enabled": 0, "config_is_show_skin_button": true,
                         "night_time_wait_period": -5, "config_show_inter_on_time": "no"})");
  LogCapture log;
  EXPECT_EQ(FetchNow(), FetchTaskOutcome::Completed);
  EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Success);
  // Each refused value is named by its key, and keeps its default.
  EXPECT_EQ(log.Count(LogLevel::Warning), 3);
  EXPECT_EQ(log.Count("key 'config_ads_enabled' is not a boolean"), 1);
  EXPECT_EQ(log.Count("key 'night_time_wait_period' is out of range"), 1);
  EXPECT_EQ(log.Count("key 'config_show_inter_on_time'"), 1);
  EXPECT_EQ(config.GetLong("config_ads_period"), 60) << "fetched values wait for activation";
  ActivateNow();

  // The values are read after a relaunch, so 90 and true come from the folder. The three refused
  // keys show their defaults: true, 180 and true.
  Launch();
  EXPECT_EQ(config.GetLong("config_ads_period"), 90);
  EXPECT_TRUE(config.GetBool("config_is_show_skin_button"));
  EXPECT_TRUE(config.GetBool("config_ads_enabled"));
  EXPECT_EQ(config.GetLong("night_time_wait_period"), 180);
  EXPECT_TRUE(config.GetBool("config_show_inter_on_time"));
}

TEST_F(RemoteConfigServer, AServerThatFailsLeavesTheValuesInUse) {
  struct Case {
    const char* name;
    int status;
    const char* body;
    std::chrono::milliseconds delay;
  };
  // The slow answer takes 800 ms against a timeout of 300 ms. Its body is valid and says 5, so a
  // late answer wrongly taken in would show as 5 instead of 60.
  const Case cases[] = {
      {"an error status", 500, "{}", {}},
      {"slower than the timeout", 200, R"({"config_ads_period": 5})", std::chrono::milliseconds(800)},
      {"an answer that is not JSON", 200, "<html>", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With no interval between fetches, a later case cannot be turned away as throttled, which
    // would give another failure reason than Error.
    ServiceSettings::Instance().SetNumber("remote_config_fetch_interval_seconds", 0);
    server.Answer(c.status, c.body, c.delay);
    LogCapture log;
    EXPECT_EQ(FetchNow(), FetchTaskOutcome::Faulted);
    EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(config.Info().lastFetchFailureReason, FetchFailureReason::Error);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_FALSE(log.Contains(server.Url())) << "the address is a setting and stays out of the log";
    // Activating after a failure must find nothing new to apply, so the period stays at its
    // default of 60.
    ActivateNow();
    EXPECT_EQ(config.GetLong("config_ads_period"), 60);
  }
}

TEST_F(RemoteConfigServer, AServerThatIsDownIsAFailedFetch) {
  // Points away from the fixture's server to a port where nothing is expected to listen, so the
  // connection fails before there is a status or a body to judge.
  ServiceSettings::Instance().SetString("remote_config_url", "http://127.0.0.1:1/config");
  EXPECT_EQ(FetchNow(), FetchTaskOutcome::Faulted);
  EXPECT_EQ(config.Info().lastFetchFailureReason, FetchFailureReason::Error);
}

TEST_F(RemoteConfigServer, AFetchSoonAfterTheLastIsThrottledEvenAfterARelaunch) {
  server.Answer(200, R"({"config_ads_period": 90})");
  EXPECT_EQ(FetchNow(), FetchTaskOutcome::Completed);
  // Follows at once on a completed fetch and falls within the interval in force when none is set.
  EXPECT_EQ(FetchNow(), FetchTaskOutcome::Faulted);
  EXPECT_EQ(config.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
  EXPECT_FALSE(config.Info().throttledEndTime.empty());
  // The throttle has to come from the folder here, since the relaunch has reset the configuration
  // in memory. The server still counts one request after three fetches.
  Launch();
  EXPECT_EQ(FetchNow(), FetchTaskOutcome::Faulted);
  EXPECT_EQ(config.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
  EXPECT_EQ(server.Requests().size(), 1u) << "a throttled fetch does not reach the server";

  // Takes effect without a relaunch: the next fetch goes through and is the server's second
  // request.
  ServiceSettings::Instance().SetNumber("remote_config_fetch_interval_seconds", 0);
  EXPECT_EQ(FetchNow(), FetchTaskOutcome::Completed);
  EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(RemoteConfigServer, PolledChangesReachTheListenerWithTheirKeys) {
  // Twenty milliseconds between polls lets several of them fit into the two seconds FramesUntil
  // allows.
  ServiceSettings::Instance().SetNumber("remote_config_poll_seconds", 0.02);
  server.Answer(200, R"({"config_ads_period": 60, "config_ads_enabled": true})");
  std::vector<ConfigUpdate> updates;
  config.SetUpdateListener([&](const ConfigUpdate& update) { updates.push_back(update); });
  // Waiting for a second request gives the first answer time to be compared with the values in
  // use, so the empty list means more than that nothing has arrived yet.
  EXPECT_TRUE(FramesUntil(world, [&] { return server.Requests().size() >= 2; }));
  EXPECT_TRUE(updates.empty()) << "values equal to those in use are no update";

  server.Answer(200, R"({"config_ads_period": 30, "config_ads_enabled": true})");
  ASSERT_TRUE(FramesUntil(world, [&] { return !updates.empty(); }));
  // The answer holds two keys, but `config_ads_enabled` is true as before, so the changed period
  // is named alone.
  EXPECT_EQ(updates[0].updatedKeys, std::vector<std::string>{"config_ads_period"});
  ActivateNow();
  EXPECT_EQ(config.GetLong("config_ads_period"), 30);
  // The listener holds `updates` by reference, so the polling must end before the vector goes out
  // of scope.
  config.StopWork();
}

TEST_F(RemoteConfigServer, AtLaunchTheDefaultsComeFirstAndAServerChangeWaitsForTheNextLaunch) {
  ServiceSettings::Instance().SetNumber("remote_config_poll_seconds", 0.02);
  server.Answer(200, R"({"config_ads_period": 45})");
  // Clears what the fixture's own launch registered, so the RemoteSettings component in `game`
  // goes through a launch from the beginning.
  config.Reset(folder.path);
  LogCapture log;
  World game;
  game.CreateObject("AppSettings").AddComponent<AppSettings>();
  RemoteSettings* settings = game.CreateObject("RemoteSettings").AddComponent<RemoteSettings>();
  SceneObject& ads = game.CreateObject("Ads");
  ads.AddComponent<MediationAdsProvider>();
  AdsManager* manager = ads.AddComponent<AdsManager>();
  EXPECT_TRUE(FramesUntil(game, [&] { return log.Contains("Remote data loaded and ready"); }));
  EXPECT_TRUE(settings->HasRaisedInitialize());
  // The two numbers differ on purpose: the manager copied the default 60 when it was initialized,
  // while the configuration already holds the fetched 45.
  EXPECT_EQ(manager->adPeriod, 60) << "read at onInitialize, before the fetch";
  EXPECT_EQ(config.GetLong("config_ads_period"), 45);

  server.Answer(200, R"({"config_ads_period": 30})");
  EXPECT_TRUE(FramesUntil(game, [&] { return log.Contains("Updated keys: config_ads_period"); }));
  // A separate wait, because the log line names the update and the new value may be in use only
  // some frames later.
  EXPECT_TRUE(FramesUntil(game, [&] { return config.GetLong("config_ads_period") == 30; }));
  EXPECT_EQ(manager->adPeriod, 60) << "the manager keeps what it read until the next launch";
  // The component goes while its world and the shared configuration are both alive, and one more
  // frame runs to let the removal take effect.
  game.Destroy(&settings->Object());
  game.Frame(1.0 / 60.0);
}

// A server that answers without end is cut off at the cap, not held in memory whole.
TEST_F(RemoteConfigServer, AnAnswerPastTheCapIsDroppedAsItArrives) {
  server.Answer(200, R"({"config_ads_period": 90, "padding": ")" + std::string(2 << 20, 'x') + R"("})");
  LogCapture log;
  EXPECT_EQ(FetchNow(), FetchTaskOutcome::Faulted);
  EXPECT_TRUE(log.Contains("the answer is larger than 1048576 bytes")) << "named, not a bare transport error";
  ActivateNow();
  EXPECT_EQ(config.GetLong("config_ads_period"), 60);
}
