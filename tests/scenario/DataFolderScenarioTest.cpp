// What stands in the data folder, through the executable: a FIFO, a folder or a link at each file
// the game opens there. None hangs the game (a bounded wait guards against that), none stops it,
// each is named in the log, nothing outside the folder is written through a link, and the saved
// progress survives wherever it was not the thing in the way.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "tests/scenario/ScenarioRunner.h"

namespace {

namespace fs = std::filesystem;

// Only a guard against a hang: a run takes well under a second.
const std::string HANG_GUARD = "timeout 60 ";
constexpr int EXIT_HUNG = 124;

enum class Obstacle { Fifo, Folder, Link };

struct FolderCase {
  std::string file;  // in the data folder
  Obstacle obstacle;
  std::string message;    // in the log
  bool savesKept = true;  // false where the obstacle stands at the store itself
};

std::ostream& operator<<(std::ostream& out, const FolderCase& c) { return out << c.file; }

std::string CaseName(const testing::TestParamInfo<FolderCase>& info) {
  std::string name;
  for (char c : info.param.file) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  const char* kinds[] = {"Fifo", "Folder", "Link"};
  return name + "_" + kinds[static_cast<int>(info.param.obstacle)];
}

class DataFolderObstacle : public testing::TestWithParam<FolderCase> {
 protected:
  GameRun Run(const std::vector<std::string>& more = {}) {
    std::vector<std::string> arguments = {"--headless", "--frames", "30", "--data-dir", data.string(), "--dump-store"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return RunGame(folder, arguments, HANG_GUARD);
  }
  ScenarioFolder folder;
  fs::path data = folder.path / "data";
  fs::path outside = folder.path / "outside.txt";
};

// A save, a queue of analytics events, and a remote configuration to fetch from the file and keep
// for the next launch, so that every file the game reads or writes in its folder is opened in one run.
TEST_P(DataFolderObstacle, IsNamedAndStepsAroundWithoutHangingOrWritingThroughIt) {
  const FolderCase& c = GetParam();
  // An analytics address that nothing answers makes the game keep its queue of events.
  folder.Write("data/services.json", R"({"analytics_url": "http://127.0.0.1:9/events"})");
  folder.Write("prefs.json", R"({"Money": 77})");
  ASSERT_EQ(Run({"--prefs", (folder.path / "prefs.json").string()}).exitCode, 0);
  folder.Write("data/remote_config.json", R"({"config_ads_period": 45})");
  folder.Write("outside.txt", "not the game's");

  const fs::path at = data / c.file;
  fs::remove_all(at);
  switch (c.obstacle) {
    case Obstacle::Fifo:
      ASSERT_EQ(mkfifo(at.c_str(), 0644), 0);
      break;
    case Obstacle::Folder:
      fs::create_directories(at);
      break;
    case Obstacle::Link:
      fs::create_symlink(outside, at);
      break;
  }
  const GameRun run = Run();
  ASSERT_NE(run.exitCode, EXIT_HUNG) << "the game waited on " << c.file;
  EXPECT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find(c.message), std::string::npos) << run.log;
  EXPECT_EQ(ReadAll(outside), "not the game's") << "written through the link at " << c.file;
  const nlohmann::json store = nlohmann::json::parse(run.out, nullptr, false);
  ASSERT_TRUE(store.is_object()) << run.out;
  if (c.savesKept)
    EXPECT_EQ(store.value("Money", 0), 77) << run.log;
  else
    EXPECT_FALSE(store.contains("Money") && store["Money"] == 77) << "the store starts empty";
}

// The store and its companions, the services' own store, the analytics queue, the log, the service
// settings and the remote configuration's files.
std::vector<FolderCase> Cases() {
  const std::pair<Obstacle, std::string> obstacles[] = {
      {Obstacle::Fifo, "is not a regular file (a FIFO)"},
      {Obstacle::Folder, "is a folder, not a file"},
      {Obstacle::Link, "is not a regular file (a symbolic link)"},
  };
  std::vector<FolderCase> cases;
  for (const auto& [obstacle, refusal] : obstacles) {
    cases.push_back({"settings.db", obstacle, "settings.db " + refusal + "; it was moved to", false});
    for (const char* companion : {"settings.db-wal", "settings.db-journal", "settings.db-shm"})
      cases.push_back({companion, obstacle, std::string(companion) + " beside the settings " + refusal});
    cases.push_back({"services.db", obstacle, "services.db " + refusal + "; it was moved to"});
    cases.push_back({"analytics_queue.db", obstacle, "analytics_queue.db " + refusal + "; it was moved to"});
    cases.push_back({"rilo.log", obstacle, "Cannot open the log file"});
    cases.push_back({"services.json", obstacle, "services.json is ignored: " + refusal});
    cases.push_back({"remote_config.json", obstacle, "remote_config.json " + refusal});
    cases.push_back({"remote_config_active.json", obstacle, "remote_config_active.json " + refusal});
    cases.push_back({"remote_config_fetch.json", obstacle, "remote_config_fetch.json is ignored: it " + refusal});
  }
  // Where an older version kept its temporary: nothing opens it now, a link there least of all.
  cases.push_back({"remote_config_active.json.tmp", Obstacle::Link, "Remote data loaded and ready"});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EachFile, DataFolderObstacle, testing::ValuesIn(Cases()), CaseName);

}  // namespace
