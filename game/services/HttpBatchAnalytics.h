// The second analytics service on the desktop: events wait in a queue kept in a
// SQLite store of their own (a new game's wipe of the main store must not drop
// them) and go to the server in batches. A batch leaves the queue only when the
// server has taken it; failures retry with a doubling wait. Each event carries an
// identifier, so a batch sent again after a lost answer is recognised by the server.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/SettingsStore.h"
#include "game/services/IAnalyticsService.h"

namespace engine {
class MainThreadQueue;
}

class HttpBatchAnalytics : public IAnalyticsService {
 public:
  using Clock = std::chrono::steady_clock;
  // Events in one request [limit: 1..MAX_BATCH_SIZE]; the server sees one body of them.
  static constexpr int MAX_BATCH_SIZE = 1000;
  struct Options {
    std::string url;
    std::string apiKey;  // sent in a header, never logged
    int batchSize = 50;
    std::chrono::milliseconds timeout{5000};
    std::chrono::milliseconds firstRetryWait{1000};
    std::chrono::milliseconds longestRetryWait{std::chrono::minutes(10)};
  };

  HttpBatchAnalytics(const std::filesystem::path& queueFile, Options options, engine::MainThreadQueue& dispatch);
  ~HttpBatchAnalytics() override;

  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  // Main thread, every frame: sends the next batch when one is due.
  void Update(Clock::time_point now = Clock::now());
  // Waits for the batch in flight; its answer is dropped and its events stay queued.
  void StopWork();

  std::size_t QueuedCount() const;
  int FailuresInARow() const { return _failures; }
  Clock::time_point NextAttempt() const { return _nextAttempt; }

 private:
  struct Token {};
  // Makes the next event number follow the queued events and stay inside int's range.
  void CheckSequence();
  void Answered(const std::vector<std::string>& keys, int status, const std::string& error, Clock::time_point now);

  Options _options;
  engine::MainThreadQueue& _dispatch;
  engine::SettingsStore _queue;
  std::string _installId;
  bool _inFlight = false;
  int _failures = 0;
  Clock::time_point _nextAttempt{};
  std::thread _sender;
  std::shared_ptr<Token> _alive = std::make_shared<Token>();
};
