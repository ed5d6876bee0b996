// Saving at exit through the executable: a store locked by another program, and a store that can
// be read but not written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "tests/engine/core/LockHeldElsewhere.h"
#include "tests/scenario/ScenarioRunner.h"

namespace {

// Expected when a run ends with changes it could not store. A run that changed nothing ends with 0
// even on a read-only store.
constexpr int EXIT_PROGRESS_LOST = 5;

// Parses from the first brace to the end of the output, so the store dump has to be the last thing
// printed. Text that does not parse gives a discarded value instead of an exception.
nlohmann::json Store(const GameRun& run) {
  const auto start = run.out.find('{');
  if (start == std::string::npos) return nlohmann::json();
  return nlohmann::json::parse(run.out.substr(start), nullptr, false);
}

// All runs of a test share the folder's data directory, which is how one run finds what another
// has saved.
std::vector<std::string> Headless(const ScenarioFolder& folder, std::vector<std::string> more) {
  std::vector<std::string> arguments = {"--headless",  "--frames", "5", "--data-dir", (folder.path / "data").string(),
                                        "--dump-store"};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// Counts matches that do not overlap: "aa" is found twice in "aaaa". The part must not be empty,
// or the search would never move on.
size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// Money saved by a first run.
void SaveMoney(const ScenarioFolder& folder, int money) {
  const auto prefs = folder.Write("money.json", "{\"Money\": " + std::to_string(money) + "}");
  GameRun run = RunGame(folder, Headless(folder, {"--prefs", prefs.string()}));
  // A failed ASSERT leaves this helper but not the test that called it, which goes on and is
  // reported as failed.
  ASSERT_EQ(run.exitCode, 0) << run.log;
}

}  // namespace

TEST(SaveScenario, AStoreLockedPastThePatienceLosesTheRunsChangesAndSaysSo) {
  ScenarioFolder folder;
  SaveMoney(folder, 100);
  const auto data = folder.path / "data";
  const auto prefs = folder.Write("more.json", R"({"Money": 250})");
  {
    LockHeldElsewhere lock(data / "settings.db", std::chrono::seconds(60));
    ASSERT_TRUE(lock.Locked());
    GameRun run = RunGame(folder, Headless(folder, {"--prefs", prefs.string()}));
    EXPECT_EQ(run.exitCode, EXIT_PROGRESS_LOST) << run.log;
    EXPECT_EQ(Occurrences(run.log, "the changes since the last save are lost"), 1u) << run.log;
    EXPECT_EQ(run.log.find("kept for the next save"), std::string::npos) << run.log;
    EXPECT_EQ(Store(run)["Money"], 100) << "the dump prints what the file holds, not the lost change";
  }
  GameRun after = RunGame(folder, Headless(folder, {}));
  EXPECT_EQ(after.exitCode, 0) << after.log;
  EXPECT_EQ(Store(after)["Money"], 100);
}

TEST(SaveScenario, ALockReleasedWhileTheExitSaveWaitsKeepsTheRunsChanges) {
  ScenarioFolder folder;
  SaveMoney(folder, 100);
  const auto data = folder.path / "data";
  const auto prefs = folder.Write("more.json", R"({"Money": 250})");
  {
    // Released once the game has said it is trying again.
    LockHeldElsewhere lock(data / "settings.db", std::chrono::seconds(60),
                           [&] { return ReadAll(data / "rilo.log").find("trying again") != std::string::npos; });
    ASSERT_TRUE(lock.Locked());
    // RunGame returns after the game has ended, so the release cannot be written after it. It
    // depends on the condition above, which reads the log file while the game runs.
    GameRun run = RunGame(folder, Headless(folder, {"--prefs", prefs.string()}));
    EXPECT_EQ(run.exitCode, 0) << run.log;
    // Shows that the save really met the lock; otherwise a lock that went too early would pass as
    // well.
    EXPECT_NE(run.log.find("trying again"), std::string::npos) << run.log;
  }
  GameRun after = RunGame(folder, Headless(folder, {}));
  EXPECT_EQ(Store(after)["Money"], 250);
}

TEST(SaveScenario, AReadOnlyStorePlaysWithItsProgress) {
  ScenarioFolder folder;
  SaveMoney(folder, 4321);
  const auto data = folder.path / "data";
  // Root writes anywhere: the game then runs as nobody, for whom the folder is read-only anyway.
  const std::string asNobody = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  // Comes after SaveMoney, which still has to write. Mode 0555 allows reading and entering the
  // folder but no new files in it.
  ASSERT_EQ(chmod(data.c_str(), 0555), 0);
  const std::string before = ReadAll(data / "settings.db");
  const auto prefs = folder.Write("change.json", R"({"ProfileName": "Ann"})");

  const struct {
    const char* name;
    std::vector<std::string> more;
    int exitCode;
  } cases[] = {
      {"reading only", {}, 0},
      {"changing a value", {"--prefs", prefs.string()}, EXIT_PROGRESS_LOST},
  };
  // The cases can share one store because neither is able to change it, so both must read 4321.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run = RunGame(folder, Headless(folder, c.more), asNobody);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.log;
    EXPECT_EQ(Store(run)["Money"], 4321) << run.out;
    EXPECT_EQ(Occurrences(run.log, "progress will not be saved"), 1u) << run.log;
    EXPECT_EQ(run.log.find("damaged"), std::string::npos) << run.log;
    // Both runs warn that progress will not be saved, but a loss is reported just for the one that
    // had a change to lose.
    EXPECT_EQ(Occurrences(run.log, "are lost"), c.exitCode == 0 ? 0u : 1u) << run.log;
  }
  // Compared inside EXPECT_TRUE, so a failure does not print the whole database file.
  EXPECT_TRUE(ReadAll(data / "settings.db") == before);
  // Without write permission on the folder, an ordinary user could not delete the files in it.
  chmod(data.c_str(), 0755);
}

TEST(SaveScenario, TheHudTellsThePlayerOnceThatProgressWillNotBeSaved) {
  ScenarioFolder folder;
  SaveMoney(folder, 10);
  const auto data = folder.path / "data";
  const std::string asNobody = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  ASSERT_EQ(chmod(data.c_str(), 0555), 0);
  GameRun run = RunGame(
      folder, {"--headless", "--scene", "2", "--frames", "5", "--data-dir", data.string(), "--dump-objects"}, asNobody);
  chmod(data.c_str(), 0755);
  // Either exit code will do, as the subject here is the message and not whether the room changed
  // a value.
  EXPECT_TRUE(run.exitCode == 0 || run.exitCode == EXIT_PROGRESS_LOST) << run.log;
  // Searched in the printed objects dump and not in the log, so the text must be in the scene
  // itself, and in one place.
  EXPECT_EQ(Occurrences(run.out, "Progress will not be saved"), 1u) << run.out;
}

TEST(SaveScenario, ADataFolderThatCannotHoldAStoreLosesTheRunsChangesAndSaysSo) {
  ScenarioFolder folder;
  // A regular file takes the very path given as --data-dir, so no folder can be made there.
  folder.Write("data", "a file where the data folder should be");
  const auto prefs = folder.Write("money.json", R"({"Money": 250})");
  GameRun run = RunGame(folder, Headless(folder, {"--prefs", prefs.string()}));
  EXPECT_EQ(run.exitCode, EXIT_PROGRESS_LOST) << run.log;
  EXPECT_NE(run.log.find("memory only"), std::string::npos) << run.log;
  EXPECT_EQ(Occurrences(run.log, "the changes of this run are lost"), 1u) << run.log;
  EXPECT_EQ(Store(run)["Money"], 250);  // played with, in memory
}
