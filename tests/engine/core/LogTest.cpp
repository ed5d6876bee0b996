#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class LogFileTest : public testing::Test {
 protected:
  void SetUp() override {
    _dir = fs::temp_directory_path() / ("rilo-log-" + std::to_string(getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_dir);
    fs::create_directories(_dir);
    _file = _dir / "rilo.log";
    Log::SetConsoleEnabled(false);
  }
  void TearDown() override {
    Log::CloseFile();
    Log::SetConsoleEnabled(true);
    fs::remove_all(_dir);
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }

  fs::path _dir;
  fs::path _file;
};

TEST_F(LogFileTest, ALineRepeatedIsWrittenOnceWithItsCount) {
  ASSERT_TRUE(Log::OpenFile(_file));
  LogCapture capture;
  for (int i = 0; i < 10861; ++i) Log::Error("Cannot save the settings (disk full)");
  Log::Info("the disk has room again");
  Log::Error("Cannot save the settings (disk full)");
  Log::CloseFile();
  const std::string text = Read(_file);
  EXPECT_EQ(Count(text, "Cannot save the settings"), 2) << text;
  EXPECT_NE(text.find("(the line above came 10860 more times)\n[info] the disk has room again"), std::string::npos)
      << text;
  EXPECT_EQ(capture.Count("Cannot save the settings"), 10862) << "a test's capture still sees every line";
}

TEST_F(LogFileTest, KeepsTheLastFiveRunsAndDropsTheOldest) {
  for (int run = 1; run <= 7; ++run) {
    ASSERT_TRUE(Log::OpenFile(_file));
    Log::Info("run ", run);
    Log::CloseFile();
  }
  const std::pair<const char*, const char*> expected[] = {
      {"rilo.log", "run 7"},   {"rilo.log.1", "run 6"}, {"rilo.log.2", "run 5"},
      {"rilo.log.3", "run 4"}, {"rilo.log.4", "run 3"},
  };
  for (const auto& [name, run] : expected) EXPECT_EQ(Read(_dir / name), "[info] " + std::string(run) + "\n") << name;
  EXPECT_FALSE(fs::exists(_dir / "rilo.log.5"));
}

TEST_F(LogFileTest, ARunWritesAtMostOneMegabyte) {
  ASSERT_TRUE(Log::OpenFile(_file));
  for (int i = 0; i < 40000; ++i) Log::Info("line ", i, " of a run that logs far too much, each line different");
  Log::CloseFile();
  EXPECT_LE(fs::file_size(_file), 1u << 20);
  const std::string text = Read(_file);
  EXPECT_TRUE(text.ends_with("The log file is full for this run; later lines are not kept\n"));
  EXPECT_NE(text.find("line 0 of"), std::string::npos) << "the start of a run is what explains it";
}

}  // namespace
}  // namespace engine
