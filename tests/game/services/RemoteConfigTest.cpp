// The desktop remote configuration's fetch: a file stands in for the server, and
// having none is the normal desktop case rather than a failure.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "game/services/RemoteConfig.h"
#include "tests/scenario/ScenarioRunner.h"

using namespace engine;

// An empty `outcome` is an expected result here: without a file the callback does not come during
// the frames run, and one log line tells of it.
TEST(RemoteConfigFetch, NoFileIsOneInfoLineAndABrokenOneAFailure) {
  struct Case {
    const char* name;
    const char* file;  // nullptr: none
    std::optional<FetchTaskOutcome> outcome;
    int warnings;
  };
  // The broken file is well-formed JSON with a string where a boolean belongs, and that one value
  // fails the fetch with one warning.
  const Case cases[] = {
      {"no file", nullptr, std::nullopt, 0},
      {"a broken file", "{\"config_ads_enabled\": \"yes\"}", FetchTaskOutcome::Faulted, 1},
      {"a good file", "{\"config_ads_enabled\": false}", FetchTaskOutcome::Completed, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScenarioFolder folder;
    if (c.file) folder.Write("remote_config.json", c.file);
    World world;
    RemoteConfig& config = RemoteConfig::Instance();
    config.Reset(folder.path);
    LogCapture log;
    std::optional<FetchTaskOutcome> outcome;
    config.Fetch([&](FetchTaskOutcome task) { outcome = task; });
    // A fixed number of frames, since waiting for an outcome would not end in the case without a
    // file.
    for (int i = 0; i < 3; ++i) world.Frame(1.0 / 60.0);
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count("Remote configuration: no "), c.file ? 0 : 1);
  }
  // The configuration outlives the loop's folders, so it is detached from the last one.
  RemoteConfig::Instance().Reset({});
}
