// The services' settings file: read when present, refused whole when broken, a
// value of the wrong type refused alone by its name, never by its value.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/services/ServiceSettings.h"
#include "tests/scenario/ScenarioRunner.h"

using namespace engine;

TEST(ServiceSettingsTest, AFileIsReadAndWhatDoesNotFitIsNamedAndLeftOut) {
  struct Case {
    const char* name;
    const char* file;  // nullptr: none
    const char* url;   // what "analytics_url" reads afterwards
    int errors;
  };
  const Case cases[] = {
      {"no file", nullptr, "", 0},
      {"a good file", R"({"analytics_url": "http://a.example/e", "analytics_batch_size": 20})", "http://a.example/e",
       0},
      {"a broken file", R"({"analytics_url": )", "", 1},
      {"a value of the wrong type", R"({"analytics_url": "http://a.example/e", "analytics_api_key": ["secret-1"]})",
       "http://a.example/e", 1},
  };
  ServiceSettings& settings = ServiceSettings::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScenarioFolder folder;
    if (c.file) folder.Write("services.json", c.file);
    LogCapture log;
    settings.Load(folder.path);
    EXPECT_EQ(settings.GetString("analytics_url"), c.url);
    EXPECT_EQ(settings.DataDirectory(), folder.path);
    EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
    EXPECT_FALSE(log.Contains("secret-1"));
  }
  EXPECT_EQ(settings.GetNumber("analytics_batch_size", 50), 50) << "each load starts afresh";
  settings.Clear();
}
