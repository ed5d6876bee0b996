// The prologue played through the executable with keys and the mouse only, from the
// menu's new game to the player's room. The script is content/scripts/prologue.jsonl,
// which the whole story's scenario plays first: with --seed 1, since the townsfolk
// walk the same sidewalks and another seed may put one in the way. It enters the
// room at about 22 s.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/scenario/ScenarioRunner.h"

namespace {

const std::string PROLOGUE_SCRIPT = std::string(RILO_SOURCE_DIR) + "/content/scripts/prologue.jsonl";

nlohmann::json Store(const GameRun& run) {
  std::istringstream lines(run.out);
  std::string line;
  nlohmann::json found;
  while (std::getline(lines, line)) {
    const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    if (!parsed.is_discarded() && parsed.is_object() && !parsed.contains("objects")) found = parsed;
  }
  return found;
}

nlohmann::json Find(const GameRun& run, const std::string& path) {
  std::istringstream lines(run.out);
  std::string line;
  nlohmann::json found;
  while (std::getline(lines, line)) {
    const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    if (parsed.is_discarded() || !parsed.contains("objects")) continue;
    for (const auto& object : parsed["objects"])
      if (object["path"] == path) found = object;
  }
  return found;
}

// Where each of `marks` first shows in the log, in order; npos from the first missing one.
std::vector<std::size_t> InOrder(const std::string& log, const std::vector<std::string>& marks) {
  std::vector<std::size_t> found;
  std::size_t from = 0;
  for (const std::string& mark : marks) {
    from = from == std::string::npos ? from : log.find(mark, from);
    found.push_back(from);
  }
  return found;
}

GameRun Play(const ScenarioFolder& folder, const std::string& seconds, std::vector<std::string> more = {}) {
  // One seed: the townsfolk walk the same way at every run.
  std::vector<std::string> arguments = {"--headless",
                                        "--data-dir",
                                        (folder.path / "data").string(),
                                        "--seconds",
                                        seconds,
                                        "--input-script",
                                        PROLOGUE_SCRIPT,
                                        "--dump-store",
                                        "--seed",
                                        "1"};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return RunGame(folder, arguments);
}

}  // namespace

TEST(PrologueScenario, ANewGameWalksHomeFindsTheKeyAtTheBusStopAndEntersThePlayersRoom) {
  ScenarioFolder folder;
  const GameRun run = Play(folder, "25");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::vector<std::string> marks = {"Scene loaded: 0 (MainMenu)",
                                          "Scene loaded: 1 (Intro)",
                                          "task_assign_1",
                                          "task_done_1",
                                          "task_assign_2",
                                          "task_done_2",
                                          "task_assign_3",
                                          "task_done_3",
                                          "Scene loaded: 2 (PlayerRoom)"};
  const std::vector<std::size_t> found = InOrder(run.log, marks);
  for (std::size_t i = 0; i < marks.size(); ++i) EXPECT_NE(found[i], std::string::npos) << marks[i] << "\n" << run.log;
  // The prologue's own part of the log: the room has its own tests.
  const std::string prologue = run.log.substr(0, found.back());
  EXPECT_EQ(prologue.find("[error]"), std::string::npos) << prologue;
  EXPECT_EQ(prologue.find("[warning]"), std::string::npos) << prologue;

  const nlohmann::json store = Store(run);
  EXPECT_EQ(store["player_passed_intro"], 1);
  for (const char* task : {"Task1", "Task2", "Task3"}) EXPECT_EQ(store[task], 1) << task;
  // All three rewards are paid (10, 10 and 20), the last as the front door leads on.
  EXPECT_GE(int(store["Money"]), 40);
}

TEST(PrologueScenario, QuittingBeforeTheLastTaskIsGivenComesBackToItWithTheKeyOnTheBox) {
  ScenarioFolder folder;
  // The key was taken at 16.5 s; the next task would be given 4 s later.
  const GameRun first = Play(folder, "17.5");
  ASSERT_EQ(first.exitCode, 0) << first.log;
  ASSERT_EQ(Store(first)["Task2"], 1) << first.log;
  ASSERT_FALSE(Store(first).contains("TaskAssigned3"));

  const auto idle = folder.Write("idle.jsonl", "");
  const GameRun again = RunGame(folder, {"--headless", "--scene", "1", "--data-dir", (folder.path / "data").string(),
                                         "--seconds", "1.5", "--input-script", idle.string(), "--dump-objects"});
  ASSERT_EQ(again.exitCode, 0) << again.log;
  const nlohmann::json entry = Find(again, "HUD/GameUI/TaskPanel/TaskEntry/Description");
  ASSERT_TRUE(entry.is_object()) << again.out.substr(0, 2000);
  EXPECT_EQ(entry["components"][1]["fields"]["text"], "Go home with the key");
  EXPECT_TRUE(bool(Find(again, "Street/IntroKey")["active"])) << "the door needs the key again";
}
