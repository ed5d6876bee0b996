#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/DataFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class DataFileTest : public testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    _dir = fs::temp_directory_path() / ("rilo-datafile-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(_dir);
    fs::create_directories(_dir);
    _outside = _dir / "outside.txt";
    Write(_outside, "not the game's");
  }
  void TearDown() override { fs::remove_all(_dir); }

  static void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path _dir;
  fs::path _outside;
};

// What may stand where the game keeps a file, and the words it is refused with.
struct Obstacle {
  const char* name;
  std::function<void(const fs::path& at, const fs::path& outside)> place;
  const char* refusal;
};

const Obstacle OBSTACLES[] = {
    {"FIFO", [](const fs::path& at, const fs::path&) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); },
     "is not a regular file (a FIFO)"},
    {"folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }, "is a folder, not a file"},
    {"link", [](const fs::path& at, const fs::path& outside) { fs::create_symlink(outside, at); },
     "is not a regular file (a symbolic link)"},
};

TEST_F(DataFileTest, ReadingRefusesEveryObstacleWithoutWaiting) {
  for (const Obstacle& obstacle : OBSTACLES) {
    SCOPED_TRACE(obstacle.name);
    const fs::path at = _dir / obstacle.name;
    obstacle.place(at, _outside);
    ASSERT_EQ(DataFile::Refusal(at), std::optional<std::string>(obstacle.refusal));
    std::string text, error;
    EXPECT_FALSE(DataFile::ReadWhole(at, 1024, text, error));  // a FIFO without a writer would hang here
    EXPECT_EQ(error, obstacle.refusal);
    EXPECT_TRUE(text.empty());
  }
}

TEST_F(DataFileTest, AppendingRefusesEveryObstacleAndWritesNothingThroughALink) {
  for (const Obstacle& obstacle : OBSTACLES) {
    SCOPED_TRACE(obstacle.name);
    const fs::path at = _dir / (std::string(obstacle.name) + ".log");
    obstacle.place(at, _outside);
    std::string error;
    EXPECT_FALSE(DataFile::OpenToAppend(at, error).IsOpen());
    EXPECT_EQ(error, obstacle.refusal);
  }
  EXPECT_EQ(Read(_outside), "not the game's");
}

TEST_F(DataFileTest, ReplacingTakesTheLinksPlaceAndLeavesItsTargetAlone) {
  const fs::path at = _dir / "active.json";
  fs::create_symlink(_outside, at);
  // A link where an older version kept its temporary must not be written through either.
  fs::create_symlink(_outside, _dir / "active.json.tmp");
  std::string error;
  ASSERT_TRUE(DataFile::Replace(at, "{}", error)) << error;
  EXPECT_EQ(Read(_outside), "not the game's");
  EXPECT_FALSE(fs::is_symlink(at));
  EXPECT_EQ(Read(at), "{}");
  for (const auto& entry : fs::directory_iterator(_dir))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << "no temporary is left behind";
}

TEST_F(DataFileTest, ReplacingRefusesAFolderAndKeepsIt) {
  const fs::path at = _dir / "active.json";
  fs::create_directory(at);
  std::string error;
  EXPECT_FALSE(DataFile::Replace(at, "{}", error));
  EXPECT_EQ(error, "is a folder, not a file");
  EXPECT_TRUE(fs::is_directory(at));
}

TEST_F(DataFileTest, ReadsAreCappedAtTheLimitExactly) {
  const fs::path at = _dir / "sized";
  for (const std::size_t size : {std::size_t{0}, std::size_t{100}, std::size_t{200 * 1024}}) {
    Write(at, std::string(size, 'x'));
    std::string text, error;
    EXPECT_TRUE(DataFile::ReadWhole(at, size, text, error)) << size << ": " << error;
    EXPECT_EQ(text.size(), size);
    if (size == 0) continue;
    EXPECT_FALSE(DataFile::ReadWhole(at, size - 1, text, error)) << size;
    EXPECT_TRUE(text.empty());
    EXPECT_NE(error.find("is larger than"), std::string::npos);
  }
}

TEST_F(DataFileTest, SetAsideMovesWhatStandsThereAndFreesThePath) {
  const fs::path at = _dir / "settings.db-wal";
  ASSERT_EQ(mkfifo(at.c_str(), 0644), 0);
  std::string reason;
  const fs::path aside = DataFile::SetAside(at, reason);
  ASSERT_FALSE(aside.empty()) << reason;
  EXPECT_FALSE(fs::exists(fs::symlink_status(at)));
  EXPECT_TRUE(fs::is_fifo(aside));
  EXPECT_NE(aside.filename().string().find("settings.db-wal.refused-"), std::string::npos);
}

}  // namespace
}  // namespace engine
