// The two desktop analytics services: JSON lines by the day with old days removed,
// and batches to a loopback server from a persisted queue that survives a server
// that is down, slow or failing, and a crash, delivering each event exactly once.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "game/services/HttpBatchAnalytics.h"
#include "game/services/JsonLinesAnalytics.h"
#include "tests/game/services/LoopbackServer.h"
#include "tests/scenario/ScenarioRunner.h"

using namespace engine;
using namespace std::chrono;

namespace {

// A file that is missing or empty gives an empty list, and the newline ending the last line adds
// no extra entry.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(JsonLinesAnalyticsTest, OneFileADayAndDaysPastThirtyRemoved) {
  ScenarioFolder folder;
  const auto analytics = folder.path / "analytics";
  const sys_days today = sys_days(year(2026) / 12 / 24);
  // One minute before midnight, so the two minutes added later cross into the next day.
  system_clock::time_point now = today + hours(23) + minutes(59);
  // The clock captures now by reference: changing the variable moves the service's time without
  // waiting.
  JsonLinesAnalytics service(analytics, [&] { return now; });
  // An ofstream does not create directories, and the old files are written before the service logs
  // anything.
  std::filesystem::create_directories(analytics);
  // With today at 24 December, this is 23 November, one day past the limit, and the next file is
  // 24 November, exactly thirty days old.
  const auto oldest = service.FileFor(today - days(31));
  const auto kept = service.FileFor(today - days(30));
  for (const auto& file : {oldest, kept, analytics / "notes.txt"}) std::ofstream(file) << "{}\n";

  service.LogEvent("start_new_game", {});
  service.LogEvent("ad_impression", {{"ad_platform", std::string("house")}, {"value", 0.0}});
  EXPECT_FALSE(std::filesystem::exists(oldest));
  EXPECT_TRUE(std::filesystem::exists(kept));
  // The time becomes 00:01 on 25 December, so the file of 24 November passes the limit and the
  // next event opens a second file.
  now += minutes(2);
  service.LogEvent("playtime_minute_1", {});
  EXPECT_FALSE(std::filesystem::exists(kept)) << "a new day: thirty-one days old now";
  EXPECT_TRUE(std::filesystem::exists(analytics / "notes.txt")) << "only the service's own files are removed";
  const auto first = Lines(service.FileFor(today));
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(first[0])["name"], "start_new_game");
  EXPECT_EQ(nlohmann::json::parse(first[1])["parameters"]["value"], 0.0);
  EXPECT_EQ(Lines(service.FileFor(today + days(1))).size(), 1u);
}

namespace {

// A server that keeps each event it takes once by identifier, as an ingest API does.
class BatchTest : public testing::Test {
 protected:
  BatchTest() {
    // The lock guards data shared between this handler and the test's reads. received counts each
    // arrival, repeats included, while names gains an entry only when insert reports a new
    // identifier, so it keeps the order of first arrival.
    server.OnAccepted([this](const std::string& body) {
      const nlohmann::json batch = nlohmann::json::parse(body);
      std::lock_guard lock(mutex);
      for (const auto& event : batch["events"]) {
        ++received;
        if (ids.insert(event["id"].get<std::string>()).second) names.push_back(event["name"]);
      }
    });
  }

  // Each launch opens the same queue file, so a second one takes up what the first left. With
  // batches of three, four events need two requests. An empty url means the fixture's own server.
  std::unique_ptr<HttpBatchAnalytics> Launch(std::string url = "") {
    HttpBatchAnalytics::Options options;
    options.url = url.empty() ? server.Url("/events") : url;
    options.apiKey = "0a1b2c3d-test-key";
    options.batchSize = 3;
    options.timeout = milliseconds(200);
    return std::make_unique<HttpBatchAnalytics>(folder.path / "analytics_queue.db", options, world.Dispatch());
  }

  // Sends whatever is due, as if `later` had passed, and waits for the answer.
  void SendAfter(HttpBatchAnalytics& service, milliseconds later) {
    // Both counts are read before Update, so an answer that comes quickly still shows as a change.
    // A failure raises the first; a delivery shortens the queue.
    const int failures = service.FailuresInARow();
    const std::size_t queued = service.QueuedCount();
    service.Update(HttpBatchAnalytics::Clock::now() + later);
    FramesUntil(world, [&] { return service.FailuresInARow() != failures || service.QueuedCount() != queued; });
  }

  // Returns a copy made under the lock, so the caller can compare it while the handler goes on.
  std::vector<std::string> Delivered() {
    std::lock_guard lock(mutex);
    return names;
  }

  ScenarioFolder folder;
  World world;
  std::mutex mutex;
  std::set<std::string> ids;
  std::vector<std::string> names;
  int received = 0;
  LoopbackServer server;  // last: stopped before what its handler writes to
};

}  // namespace

TEST_F(BatchTest, FailuresKeepEveryEventAndLaterDeliverEachOnce) {
  auto service = Launch();
  LogCapture log;
  for (const char* name : {"a", "b", "c", "d"}) service->LogEvent(name, {});

  server.Answer(500);
  SendAfter(*service, {});
  server.Answer(200, "", milliseconds(600));  // slower than the timeout: taken, but the answer is lost
  // An hour is longer than the longest retry wait of ten minutes, so the next attempt is surely
  // due.
  SendAfter(*service, hours(1));
  EXPECT_EQ(service->FailuresInARow(), 2);
  EXPECT_EQ(service->QueuedCount(), 4u);
  // The client gives up after 200 ms, perhaps before the handler has counted the batch. Waiting
  // for its three events settles the count before the server's answer changes.
  EXPECT_TRUE(FramesUntil(world, [&] {
    std::lock_guard lock(mutex);
    return received == 3;
  })) << "the server took the slow batch";

  // The loop below also ends at five failures in a row, so a delivery that keeps failing fails the
  // test instead of hanging it.
  server.Answer(200);
  while (service->QueuedCount() > 0 && service->FailuresInARow() < 5) SendAfter(*service, hours(1));
  EXPECT_EQ(service->QueuedCount(), 0u);
  EXPECT_EQ(Delivered(), (std::vector<std::string>{"a", "b", "c", "d"}));
  // Three events from the slow batch, the same three again and then the fourth make seven
  // arrivals, but four names.
  EXPECT_EQ(received, 7) << "the slow batch reached the server twice";
  for (const auto& request : server.Requests()) EXPECT_EQ(request.apiKey, "0a1b2c3d-test-key");
  for (const auto& entry : log.Entries()) EXPECT_EQ(entry.message.find("test-key"), std::string::npos);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "one line for a run of failures";
}

TEST_F(BatchTest, RetryWaitsDoubleUpToTheLongest) {
  auto service = Launch();
  service->LogEvent("a", {});
  server.Answer(500);
  const milliseconds expected[] = {seconds(1), seconds(2), seconds(4), seconds(8)};
  for (const milliseconds wait : expected) {
    SendAfter(*service, hours(1));
    // The wait runs from the real time of the failure, not from the hour handed to Update. Some of
    // it has passed by now, so the bounds allow up to half a second less: after the third failure,
    // more than 3.5 and at most 4 seconds.
    const auto left = service->NextAttempt() - HttpBatchAnalytics::Clock::now();
    EXPECT_LE(left, wait);
    EXPECT_GT(left, wait - milliseconds(500));
    service->Update(HttpBatchAnalytics::Clock::now());  // not yet due: nothing is sent
  }
  // Four failures and four early updates: a fifth request would mean that an early update had sent
  // something.
  EXPECT_EQ(server.Requests().size(), 4u);
  // Doubling on from 8 seconds would give 512 after six more failures and 1024 after seven, so ten
  // are enough to reach the ten-minute limit.
  for (int i = 0; i < 10; ++i) SendAfter(*service, hours(1));
  EXPECT_LE(service->NextAttempt() - HttpBatchAnalytics::Clock::now(), minutes(10));
  EXPECT_GT(service->NextAttempt() - HttpBatchAnalytics::Clock::now(), minutes(9));
}

TEST_F(BatchTest, EventsQueuedBeforeACrashAreDeliveredByTheNextLaunch) {
  {
    auto service = Launch("http://127.0.0.1:1/events");  // the server is down
    service->LogEvent("before_crash_1", {});
    service->LogEvent("before_crash_2", {});
    SendAfter(*service, {});
    EXPECT_EQ(service->FailuresInARow(), 1);
  }  // the queue is on disk from the moment of each event
  auto service = Launch();
  // Nothing has been logged since this launch, so both events come from the file.
  EXPECT_EQ(service->QueuedCount(), 2u);
  service->LogEvent("after", {});
  // The two old events and the new one just fill a batch of three, so one send delivers them all
  // in order.
  SendAfter(*service, {});
  EXPECT_EQ(Delivered(), (std::vector<std::string>{"before_crash_1", "before_crash_2", "after"}));
  // Taken only after Delivered has returned: it locks the same mutex, which a thread must not lock
  // twice.
  std::lock_guard lock(mutex);
  // Had the new launch reused an identifier, the handler would have dropped "after" as a repeat.
  EXPECT_EQ(ids.size(), 3u) << "identifiers go on from the last launch's";
}

// A queue left by an earlier run, or edited by hand: the next event never takes a queued one's
// key, numbers never wrap, and an install id that is not UTF-8 still lets the events go out.
TEST_F(BatchTest, AQueueFromOutsideKeepsEveryEventInOrder) {
  struct Case {
    const char* name;
    std::string installId;
    std::optional<int> nextSequence;
    std::vector<int> queued;  // event numbers already in the queue, each named "old<number>"
  };
  const int top = std::numeric_limits<int>::max();
  const Case cases[] = {
      {"sequence behind the queue", "id", 0, {0, 5}},
      {"sequence at the top of int", "id", top, {top - 2, top - 1}},
      {"sequence negative", "id", -7, {3}},
      {"install id not UTF-8", "Caf\xE9-\xFF", 2, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(folder.path / "analytics_queue.db");
    {
      engine::SettingsStore queue;
      ASSERT_TRUE(queue.Open(folder.path / "analytics_queue.db"));
      queue.SetString("install_id", c.installId);
      if (c.nextSequence) queue.SetInt("next_sequence", *c.nextSequence);
      for (const int number : c.queued) {
        char key[32];
        std::snprintf(key, sizeof key, "event_%010d", number);
        queue.SetString(
            key,
            nlohmann::json{{"id", "old-" + std::to_string(number)}, {"name", "old" + std::to_string(number)}}.dump());
      }
      ASSERT_TRUE(queue.Save());
    }
    {
      std::lock_guard lock(mutex);
      names.clear();
      ids.clear();
    }
    auto service = Launch();
    service->LogEvent("new", {});
    EXPECT_EQ(service->QueuedCount(), c.queued.size() + 1);
    server.Answer(200);
    while (service->QueuedCount() > 0 && service->FailuresInARow() < 3) SendAfter(*service, hours(1));
    std::vector<std::string> expected;
    for (const int number : c.queued) expected.push_back("old" + std::to_string(number));
    expected.push_back("new");
    EXPECT_EQ(Delivered(), expected);
    service.reset();
  }
}
