// The analytics facade with both desktop services set up from the service settings:
// each event in the day's JSON lines, queued for the server and delivered with the
// API key, and logged by name; the key itself never reaches the log.
#include <fstream>

#include "game/core/AppSettings.h"
#include "game/services/AnalyticManager.h"
#include "game/services/AnalyticsActivator.h"
#include "game/services/HttpBatchAnalytics.h"
#include "game/services/ServiceSettings.h"
#include "tests/game/GameFixture.h"
#include "tests/game/services/LoopbackServer.h"
#include "tests/scenario/ScenarioRunner.h"

using namespace engine;

TEST_F(GameFixture, AnalyticsEventsReachBothServicesAndTheLog) {
  LoopbackServer server;
  ScenarioFolder folder;
  ServiceSettings& settings = ServiceSettings::Instance();
  // The folder, the URL and the key are filled in before Activate, which sets the services up from
  // them.
  settings.SetDataDirectory(folder.path);
  settings.SetString("analytics_url", server.Url("/events"));
  settings.SetString("analytics_api_key", "5f0c6a2e-1b7d-4c3e-9a8f-2d4b6e8c0a1f");
  AnalyticsActivator::Activate();
  LogCapture log;
  {
    // The manager lives in a world of its own, and is destroyed with one more frame run before the
    // log, the files and the requests are examined.
    World services;
    content.Install(services);
    services.CreateObject("AppSettings").AddComponent<AppSettings>();
    AnalyticManager* analytics = services.CreateObject("AnalyticManager").AddComponent<AnalyticManager>();
    for (int i = 0; i < 3; ++i) services.Frame(FRAME);
    analytics->SendEvent("start_new_game");
    analytics->SendAdImpression({{"ad_platform", std::string("HouseMediation")}, {"value", 0.0}}, 0, "USD");
    ASSERT_NE(analytics->Secondary(), nullptr);
    // Delivery takes frames, so the world runs until nothing is queued; leaving earlier could miss
    // requests read below.
    EXPECT_TRUE(FramesUntil(services, [&] { return analytics->Secondary()->QueuedCount() == 0; }));
    services.Destroy(&analytics->Object());
    services.Frame(FRAME);
  }
  EXPECT_EQ(log.Count("Analytics event: start_new_game"), 1);
  EXPECT_EQ(log.Count("Analytics event: ad_impression"), 1);
  // Searching for the key's beginning also catches a line that prints it cut short.
  EXPECT_FALSE(log.Contains("5f0c6a2e")) << "the API key stays out of the log";

  // Lines are summed over all files of the folder, so a run across midnight, with one event in
  // each day's file, still gives two.
  int lines = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path / "analytics")) {
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) ++lines;
  }
  EXPECT_EQ(lines, 2);
  const auto requests = server.Requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests[0].apiKey, "5f0c6a2e-1b7d-4c3e-9a8f-2d4b6e8c0a1f");
  // Both events are looked for in the first request, so they must travel in one batch. The ad
  // impression is recognised in the body by ad_revenue, though the log names it ad_impression.
  EXPECT_NE(requests[0].body.find("start_new_game"), std::string::npos);
  EXPECT_NE(requests[0].body.find("ad_revenue"), std::string::npos);
  // The settings outlive this test. Clearing them and activating again keeps later tests from
  // using this folder and server.
  settings.Clear();
  AnalyticsActivator::Activate();
}
