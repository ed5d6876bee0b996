// A run recorded with --record-input and played again with --input-script, the same
// seed and a store as it began, ends with the same store: the recording holds every
// input the run received, and nothing else reaches the game.
#include <gtest/gtest.h>

#include "tests/scenario/ScenarioRunner.h"

namespace {

const std::string PROLOGUE_SCRIPT = std::string(RILO_SOURCE_DIR) + "/content/scripts/prologue.jsonl";

// The store's line of --dump-store: the last line printed.
std::string StoreLine(const GameRun& run) {
  std::istringstream lines(run.out);
  std::string line, last;
  while (std::getline(lines, line))
    if (!line.empty()) last = line;
  return last;
}

GameRun Play(const ScenarioFolder& folder, const std::string& data, const std::string& script,
             std::vector<std::string> more) {
  std::vector<std::string> arguments = {"--headless", "--data-dir",   (folder.path / data).string(),
                                        "--seconds",  "25",           "--input-script",
                                        script,       "--dump-store", "--seed",
                                        "1"};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return RunGame(folder, arguments);
}

}  // namespace

// The prologue by keys, mouse and clicks on desktop, and the menu by touch on mobile.
TEST(ReplayScenario, ARecordedRunPlayedAgainEndsWithTheSameStore) {
  for (const std::string controls : {"desktop", "mobile"}) {
    SCOPED_TRACE(controls);
    ScenarioFolder folder;
    const std::string recording = (folder.path / "recording.jsonl").string();
    const GameRun first = Play(folder, "first", PROLOGUE_SCRIPT, {"--controls", controls, "--record-input", recording});
    ASSERT_EQ(first.exitCode, 0) << first.log;
    ASSERT_NE(first.log.find("Scene loaded: 1 (Intro)"), std::string::npos) << first.log;
    const std::string recorded = ReadAll(recording);
    EXPECT_NE(recorded.find("\"key_down\":\"W\""), std::string::npos) << recorded;
    EXPECT_EQ(recorded.find("\"at\""), std::string::npos) << "stamped by frame: " << recorded;

    const GameRun again = Play(folder, "again", recording, {"--controls", controls});
    ASSERT_EQ(again.exitCode, 0) << again.log;
    EXPECT_EQ(StoreLine(again), StoreLine(first)) << again.log;
    // The keys walk on desktop; on mobile the run gets as far as the menu's tap.
    const char* reached = controls == "desktop" ? "\"Task1\":1" : "\"TaskAssigned1\":1";
    EXPECT_NE(StoreLine(first).find(reached), std::string::npos) << StoreLine(first);
  }
}

// Neither a recording that cannot be written nor a damaged one starts a run.
TEST(ReplayScenario, ARecordingThatCannotBeWrittenOrReadIsRefusedByName) {
  ScenarioFolder folder;
  const GameRun unwritable = RunGame(folder, {"--headless", "--frames", "2", "--data-dir", (folder.path / "d").string(),
                                              "--record-input", (folder.path / "no" / "such" / "run.jsonl").string()});
  EXPECT_EQ(unwritable.exitCode, 2);
  EXPECT_NE(unwritable.log.find("cannot write the input recording"), std::string::npos) << unwritable.log;

  const auto damaged = folder.Write("damaged.jsonl", "{\"frame\": 1, \"key_down\": \"W\"}\n{\"frame\": 0, \"key_up\"");
  const GameRun broken = RunGame(folder, {"--headless", "--frames", "2", "--data-dir", (folder.path / "d").string(),
                                          "--input-script", damaged.string()});
  EXPECT_EQ(broken.exitCode, 2);
  EXPECT_NE(broken.log.find("damaged.jsonl:2"), std::string::npos) << broken.log;
}
