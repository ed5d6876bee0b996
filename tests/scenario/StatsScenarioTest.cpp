// --stats: the run's frame statistics as one JSON line at exit, headless and in a
// window, and the stored navigation meshes the runs read instead of baking.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/scenario/ScenarioRunner.h"

namespace {

// The last line the run printed that is a JSON object with "frames".
nlohmann::json StatsLine(const GameRun& run) {
  std::istringstream lines(run.out);
  nlohmann::json found;
  for (std::string line; std::getline(lines, line);) {
    nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    if (parsed.is_object() && parsed.contains("frames")) found = parsed;
  }
  return found;
}

void ExpectSaneStats(const nlohmann::json& stats, int frames) {
  ASSERT_TRUE(stats.is_object());
  EXPECT_EQ(stats["frames"], frames);
  const double mean = stats["mean_frame_ms"].get<double>();
  EXPECT_GT(mean, 0);
  EXPECT_GE(stats["worst_frame_ms"].get<double>(), mean);
  EXPECT_GT(stats["peak_memory_mib"].get<double>(), 1);
}

TEST(StatsRun, AHeadlessRunCountsItsFramesAndDrawsNothing) {
  ScenarioFolder folder;
  const GameRun run = RunGame(
      folder,
      {"--headless", "--frames", "12", "--scene", "1", "--stats", "--data-dir", (folder.path / "data").string()},
      "SDL_AUDIODRIVER=dummy ");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const nlohmann::json stats = StatsLine(run);
  ExpectSaneStats(stats, 12);
  EXPECT_EQ(stats["draw_calls"].get<double>(), 0);
  EXPECT_EQ(stats["triangles"].get<double>(), 0);
  // The prologue's mesh was baked when the content was built.
  EXPECT_NE(run.log.find("read from its store"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("baked in"), std::string::npos) << run.log;
}

TEST(StatsRun, WithoutTheFlagNoStatsArePrinted) {
  ScenarioFolder folder;
  const GameRun run = RunGame(folder, {"--headless", "--frames", "3", "--data-dir", (folder.path / "data").string()},
                              "SDL_AUDIODRIVER=dummy ");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_TRUE(StatsLine(run).is_null()) << run.out;
}

// Repeated meshes are drawn together: every scene's 3D pass stays within the calls a
// phone's GPU affords a frame.
constexpr double MAX_DRAW_CALLS = 80;

TEST(StatsRun, EveryScenesWindowedFrameCountsItsDrawCallsWithinTheBudget) {
  std::string window;
  if (!WindowPrefix(window)) GTEST_SKIP() << "no display and no xvfb-run: the windowed run cannot be made";
  for (const char* scene : {"1", "2", "3", "4"}) {
    SCOPED_TRACE(std::string("scene ") + scene);
    ScenarioFolder folder;
    const GameRun run =
        RunGame(folder, {"--frames", "4", "--scene", scene, "--stats", "--data-dir", (folder.path / "data").string()},
                "SDL_AUDIODRIVER=dummy " + window);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const nlohmann::json stats = StatsLine(run);
    ExpectSaneStats(stats, 4);
    const double calls = stats["draw_calls"].get<double>();
    EXPECT_GT(calls, 0);
    EXPECT_LE(calls, MAX_DRAW_CALLS);
    EXPECT_GT(stats["triangles"].get<double>(), calls * 100) << "many meshes a call";
  }
}

TEST(StatsRun, ARenderScaleOutOfRangeIsABadArgument) {
  for (const char* scale : {"0.3", "1.5", "nan", "wide", ""}) {
    SCOPED_TRACE(scale);
    ScenarioFolder folder;
    const GameRun run = RunGame(
        folder, {"--headless", "--frames", "1", "--render-scale", scale, "--data-dir", (folder.path / "data").string()},
        "SDL_AUDIODRIVER=dummy ");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.log.find("--render-scale needs a number from 0.5 to 1"), std::string::npos) << run.log;
  }
}

}  // namespace
