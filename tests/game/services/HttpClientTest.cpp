// The HTTP layer against servers that drip, flood or declare a gigabyte: every request ends by
// its whole deadline or at the answer's cap, and the exit cuts off what is still in flight.
#include <gtest/gtest.h>

#include <future>

#include "game/services/HttpClient.h"
#include "tests/game/services/HostileServer.h"
#include "tests/game/services/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;
using Kind = HostileServer::Kind;

// Only a guard against a hang: each request below ends well within it.
constexpr auto HANG_GUARD = 20s;

HttpResponse Send(bool post, const std::string& url, std::chrono::milliseconds timeout) {
  return post ? HttpClient::Post(url, R"({"events": []})", "application/json", {}, timeout)
              : HttpClient::Get(url, {}, timeout);
}

}  // namespace

TEST(HttpClient, ADrippingFloodingOrHugeAnswerEndsAtTheDeadlineOrTheCap) {
  struct Case {
    const char* name;
    Kind kind;
    bool post;
    const char* error;
  };
  const Case cases[] = {
      {"a GET dripping", Kind::Drip, false, "no whole answer within 700 ms"},
      {"a POST dripping", Kind::Drip, true, "no whole answer within 700 ms"},
      {"a GET flooded in chunks", Kind::Flood, false, "the answer is larger than 1048576 bytes"},
      {"a POST flooded in chunks", Kind::Flood, true, "the answer is larger than 1048576 bytes"},
      {"a GET declared a gigabyte", Kind::DeclaredGigabyte, false, "the answer is larger than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostileServer server(c.kind);
    auto answer = std::async(std::launch::async, [&] { return Send(c.post, server.Url("/x"), 700ms); });
    ASSERT_EQ(answer.wait_for(HANG_GUARD), std::future_status::ready);
    const HttpResponse response = answer.get();
    EXPECT_EQ(response.status, 0);
    EXPECT_EQ(response.error, c.error);
    EXPECT_TRUE(response.body.empty());
    EXPECT_EQ(server.Requests(), 1);
  }
}

TEST(HttpClient, AnAnswerWithinTheDeadlineAndTheCapArrivesWhole) {
  LoopbackServer server;
  const std::string body = R"({"padding": ")" + std::string(HttpClient::MAX_ANSWER_BYTES - 20, 'x') + R"("})";
  server.Answer(201, body, 100ms);
  const HttpResponse response = HttpClient::Post(server.Url("/events"), "{}", "application/json", {}, 5000ms);
  EXPECT_EQ(response.status, 201) << response.error;
  EXPECT_EQ(response.body, body);
}

TEST(HttpClient, TheExitWaitsItsPatienceThenCutsOffWhatIsInFlightAndRefusesMore) {
  HostileServer server(Kind::Drip);
  auto answer = std::async(std::launch::async, [&] { return HttpClient::Get(server.Url(), {}, 60s); });
  while (HttpClient::RequestsInFlight() == 0) std::this_thread::sleep_for(1ms);
  EXPECT_FALSE(HttpClient::FinishRequests(300ms)) << "a request had to be cut off";
  ASSERT_EQ(answer.wait_for(HANG_GUARD), std::future_status::ready);
  EXPECT_EQ(answer.get().error, "cut off as the game closes");
  EXPECT_EQ(HttpClient::Get(server.Url(), {}, 60s).error, "the game is closing");
  EXPECT_EQ(server.Requests(), 1) << "a request refused at the exit does not reach the server";
  HttpClient::AllowRequests();
  EXPECT_TRUE(HttpClient::FinishRequests(300ms)) << "with nothing in flight nothing is cut off";
  HttpClient::AllowRequests();
}
