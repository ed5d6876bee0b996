#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class SettingsStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    _dir = fs::temp_directory_path() / ("rilo-store-" + std::to_string(getpid()) + "-" + std::to_string(counter++) +
                                        "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_dir);
    fs::create_directories(_dir);
    _file = _dir / "settings.db";
  }
  void TearDown() override { fs::remove_all(_dir); }

  // Copies of a damaged store set aside in the folder, without their companion logs.
  std::vector<fs::path> DamagedCopies() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(_dir)) {
      const std::string name = entry.path().filename().string();
      if (name.find(".damaged-") != std::string::npos && !name.ends_with("-wal")) found.push_back(entry.path());
    }
    return found;
  }

  fs::path _dir;
  fs::path _file;
};

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

fs::path WithName(const fs::path& path, const std::string& name) { return path.parent_path() / name; }

void ExecSql(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// A float compared by its bits, so that -0 and NaN are checked too.
std::string Describe(const SettingsStore::Entry& e) {
  switch (e.type) {
    case SettingsStore::Type::Int:
      return e.key + " int " + std::to_string(e.intValue);
    case SettingsStore::Type::Float: {
      if (std::isnan(e.floatValue)) return e.key + " float nan";
      uint32_t bits;
      std::memcpy(&bits, &e.floatValue, sizeof bits);
      return e.key + " float " + std::to_string(bits);
    }
    case SettingsStore::Type::String:
      return e.key + " string " + e.stringValue;
  }
  return {};
}

std::vector<std::string> Describe(const std::vector<SettingsStore::Entry>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(Describe(e));
  return out;
}

TEST_F(SettingsStoreTest, TypesAndDefaults) {
  SettingsStore store;
  EXPECT_FALSE(store.HasKey("volume"));
  EXPECT_EQ(store.GetInt("volume", 7), 7);
  EXPECT_EQ(store.GetFloat("volume", 0.5f), 0.5f);
  EXPECT_EQ(store.GetString("volume", "none"), "none");

  store.SetInt("volume", 3);
  EXPECT_TRUE(store.HasKey("volume"));
  EXPECT_EQ(store.GetInt("volume", 7), 3);
  EXPECT_EQ(store.GetFloat("volume", 0.5f), 3.0f);  // a whole number is still a number
  EXPECT_EQ(store.GetString("volume", "none"), "none");  // another type reads as the default

  store.SetString("volume", "loud");  // replaces the type, not only the value
  EXPECT_EQ(store.GetInt("volume", 7), 7);
  EXPECT_EQ(store.GetString("volume"), "loud");
  store.SetFloat("volume", 0.25f);
  EXPECT_EQ(store.GetString("volume", "none"), "none");
  EXPECT_EQ(store.GetFloat("volume"), 0.25f);

  store.SetInt("b", 1);
  store.SetInt("a", 2);
  EXPECT_EQ(
      Describe(store.Entries()),
      (std::vector<std::string>{"a int 2", "b int 1", Describe({"volume", SettingsStore::Type::Float, 0, 0.25f, ""})}));
}

// Values at the edges of each type, and keys and strings that would break SQL built from text.
void FillWithEdgeValues(SettingsStore& store) {
  const std::string quotes = "it's \"quoted\"'); DROP TABLE settings; --";
  store.SetInt("retyped", 12);
  store.SetInt("int.min", INT_MIN);
  store.SetInt("int.max", INT_MAX);
  store.SetFloat("float.small", 0.1f);
  store.SetFloat("float.negzero", -0.0f);
  store.SetFloat("float.denormal", std::numeric_limits<float>::denorm_min());
  store.SetFloat("float.inf", -std::numeric_limits<float>::infinity());
  store.SetFloat("float.nan", std::numeric_limits<float>::quiet_NaN());
  store.SetString("string.empty", "");
  store.SetString("string.cyrillic", "Рило, привет! Ёж");
  store.SetString("string.quotes", quotes);
  store.SetString("string.nul", std::string("a\0b", 3));
  store.SetString("string.long", std::string(200000, 'x'));
  store.SetInt(quotes, 1);
  store.SetInt("ключ", 2);
  store.SetInt("", 3);
}

TEST_F(SettingsStoreTest, ValuesSurviveSaveCloseAndReopen) {
  {
    SettingsStore store;
    ASSERT_TRUE(store.Open(_file));
    store.SetString("retyped", "was a string");
    ASSERT_TRUE(store.Save());  // the next save must replace the stored type too
    FillWithEdgeValues(store);
    ASSERT_TRUE(store.Save());
  }
  SettingsStore expected;  // memory-only
  FillWithEdgeValues(expected);

  LogCapture log;
  SettingsStore store;
  ASSERT_TRUE(store.Open(_file));
  EXPECT_EQ(Describe(store.Entries()), Describe(expected.Entries()));
  EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST_F(SettingsStoreTest, DeletesReachTheFile) {
  {
    SettingsStore store;
    ASSERT_TRUE(store.Open(_file));
    for (const char* key : {"a", "b", "c", "d"}) store.SetInt(key, 1);
    ASSERT_TRUE(store.Save());
    store.DeleteKey("a");
    store.DeleteKey("b");
    store.SetInt("b", 2);  // set again after the delete, before the save
    store.DeleteKey("never-there");
    ASSERT_TRUE(store.Save());
  }
  {
    SettingsStore store;
    ASSERT_TRUE(store.Open(_file));
    EXPECT_EQ(Describe(store.Entries()), (std::vector<std::string>{"b int 2", "c int 1", "d int 1"}));
    store.DeleteAll();
    EXPECT_TRUE(store.Entries().empty());
    ASSERT_TRUE(store.Save());
  }
  {
    SettingsStore store;
    ASSERT_TRUE(store.Open(_file));
    EXPECT_TRUE(store.Entries().empty());
    store.SetInt("old", 1);
    ASSERT_TRUE(store.Save());
    store.DeleteAll();
    store.SetInt("new", 2);  // a write after DeleteAll is part of the same save
    ASSERT_TRUE(store.Save());
  }
  SettingsStore store;
  ASSERT_TRUE(store.Open(_file));
  EXPECT_EQ(Describe(store.Entries()), (std::vector<std::string>{"new int 2"}));
}

TEST_F(SettingsStoreTest, UnsavedChangesDoNotSurvive) {
  {
    SettingsStore store;
    ASSERT_TRUE(store.Open(_file));
    store.SetInt("kept", 1);
    store.SetInt("deleted", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("kept", 2);
    store.SetInt("added", 1);
    store.DeleteKey("deleted");
    store.Close();
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(store.Entries().empty());

    // Reopening also drops what was set while closed, and a later DeleteAll is dropped by the destructor.
    store.SetInt("while-closed", 1);
    ASSERT_TRUE(store.Open(_file));
    EXPECT_FALSE(store.HasKey("while-closed"));
    store.DeleteAll();
  }
  SettingsStore store;
  ASSERT_TRUE(store.Open(_file));
  EXPECT_EQ(Describe(store.Entries()), (std::vector<std::string>{"deleted int 1", "kept int 1"}));
}

TEST_F(SettingsStoreTest, FailedSaveKeepsChangesPending) {
  SettingsStore store;
  ASSERT_TRUE(store.Open(_file));
  store.SetInt("a", 1);
  store.DeleteKey("gone");
  {
    // Another connection holding the write lock makes the save fail after its busy wait.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(_file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(_file.string()));
    EXPECT_TRUE(store.HasUnsavedChanges());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  }
  store.SetInt("b", 2);
  EXPECT_TRUE(store.Save());
  EXPECT_FALSE(store.HasUnsavedChanges());
  store.Close();
  ASSERT_TRUE(store.Open(_file));
  EXPECT_EQ(Describe(store.Entries()), (std::vector<std::string>{"a int 1", "b int 2"}));
}

bool ReadInt(int fd, int& value) {
  size_t got = 0;
  while (got < sizeof value) {
    const ssize_t n = read(fd, reinterpret_cast<char*>(&value) + got, sizeof value - got);
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

TEST_F(SettingsStoreTest, KillDuringSavesKeepsTheLastWholeSave) {
  // Saves reported before the kill, then a pause so that the kill lands at varied points of a save;
  // the largest count runs through the log's automatic checkpoints.
  const struct {
    int reports;
    int pauseMicros;
  } kills[] = {{1, 0}, {3, 20}, {25, 150}, {60, 500}, {300, 40}, {700, 90}, {1500, 0}, {2000, 10}};

  int lastSaved = 0;
  for (const auto& kill : kills) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      alarm(60);  // never outlive a broken parent
      SettingsStore store;
      if (!store.Open(_file)) _exit(2);
      for (int n = store.GetInt("first") + 1;; ++n) {
        store.SetInt("first", n);
        store.SetInt("second", n);
        if (!store.Save()) _exit(3);
        if (write(fds[1], &n, sizeof n) != sizeof n) _exit(4);
      }
    }
    close(fds[1]);
    int reported = lastSaved;
    for (int i = 0; i < kill.reports; ++i) ASSERT_TRUE(ReadInt(fds[0], reported)) << "the writer stopped early";
    if (kill.pauseMicros > 0) usleep(kill.pauseMicros);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    for (int n; ReadInt(fds[0], n);) reported = n;
    close(fds[0]);

    LogCapture log;
    SettingsStore store;
    ASSERT_TRUE(store.Open(_file));
    const int first = store.GetInt("first", -1);
    SCOPED_TRACE("kill after " + std::to_string(kill.reports) + " saves");
    EXPECT_EQ(store.GetInt("second", -1), first);
    // One more save may have committed before its report was written.
    EXPECT_GE(first, reported);
    EXPECT_LE(first, reported + 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    lastSaved = first;
  }
  EXPECT_TRUE(DamagedCopies().empty());
}

TEST_F(SettingsStoreTest, DamagedFileIsSetAsideAndStoreStartsEmpty) {
  const fs::path sample = _dir / "sample.db";
  {
    // Enough rows for many pages, so that cutting the file loses real data.
    SettingsStore store;
    ASSERT_TRUE(store.Open(sample));
    for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(300, 'a' + i % 26));
    ASSERT_TRUE(store.Save());
  }
  const std::string real = ReadBytes(sample);
  ASSERT_GT(real.size(), 50000u);
  std::string wal;
  {
    // A log of later changes that the cut file never took in: a fresh store must not replay it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(sample.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0; UPDATE settings SET value = 'changed' WHERE key < 'key2'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    wal = ReadBytes(WithName(sample, "sample.db-wal"));
    sqlite3_close(db);
  }
  ASSERT_FALSE(wal.empty());
  std::string garbage;
  for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 7919 + 13) % 251);

  const struct {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::string wal;
  } cases[] = {
      {"garbage", [&](const fs::path& f) { WriteBytes(f, garbage); }, ""},
      {"text", [&](const fs::path& f) { WriteBytes(f, "volume=3\n"); }, ""},
      {"truncated", [&](const fs::path& f) { WriteBytes(f, real.substr(0, real.size() / 2)); }, ""},
      {"truncated with its log", [&](const fs::path& f) { WriteBytes(f, real.substr(0, real.size() / 2)); }, wal},
      {"overwritten page",
       [&](const fs::path& f) { WriteBytes(f, real.substr(0, 8192) + garbage + real.substr(8192 + garbage.size())); },
       ""},
      {"other schema", [&](const fs::path& f) { ExecSql(f, "CREATE TABLE settings(name TEXT, number INTEGER)"); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : fs::directory_iterator(_dir))
      if (entry.path().filename().string().starts_with("settings.db")) fs::remove(entry.path());
    c.make(_file);
    if (!c.wal.empty()) WriteBytes(WithName(_file, "settings.db-wal"), c.wal);
    const std::string original = ReadBytes(_file);

    LogCapture log;
    SettingsStore store;
    ASSERT_TRUE(store.Open(_file));
    EXPECT_TRUE(store.IsOpen());
    EXPECT_TRUE(store.Entries().empty());
    const std::vector<fs::path> copies = DamagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(ReadBytes(copies[0]) == original);  // nothing of the old file is lost or changed
    if (!c.wal.empty()) {
      EXPECT_TRUE(ReadBytes(copies[0].string() + "-wal") == c.wal);
    }
    EXPECT_EQ(copies[0].filename().string().rfind("settings.db.damaged-", 0), 0u);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(_file.string()));
    EXPECT_TRUE(log.Contains(copies[0].string()));

    store.SetInt("fresh", 5);
    ASSERT_TRUE(store.Save());
    store.Close();
    ASSERT_TRUE(store.Open(_file));
    EXPECT_EQ(store.GetInt("fresh"), 5);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
  }
}

TEST_F(SettingsStoreTest, SecondDamageInTheSameSecondKeepsBothCopies) {
  for (int i = 0; i < 2; ++i) {
    WriteBytes(_file, "not a store " + std::to_string(i));
    SettingsStore store;
    ASSERT_TRUE(store.Open(_file));
  }
  std::vector<std::string> kept;
  for (const auto& p : DamagedCopies()) kept.push_back(ReadBytes(p));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"not a store 0", "not a store 1"}));
}

TEST_F(SettingsStoreTest, UnreadableRowCostsOnlyItself) {
  {
    SettingsStore store;
    ASSERT_TRUE(store.Open(_file));
    store.SetInt("good", 1);
    ASSERT_TRUE(store.Save());
  }
  ExecSql(_file, "INSERT INTO settings(key, type, value) VALUES('odd', 9, x'00'), ('big', 0, 9999999999)");
  LogCapture log;
  SettingsStore store;
  ASSERT_TRUE(store.Open(_file));
  EXPECT_EQ(Describe(store.Entries()), (std::vector<std::string>{"good int 1"}));
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains("\"odd\""));
  EXPECT_TRUE(DamagedCopies().empty());
}

TEST_F(SettingsStoreTest, NoUsableFileLeavesAMemoryOnlyStore) {
  WriteBytes(_dir / "blocker", "a file where the folder should be");
  LogCapture log;
  SettingsStore store;
  EXPECT_FALSE(store.Open(_dir / "blocker" / "settings.db"));
  EXPECT_FALSE(store.IsOpen());
  EXPECT_TRUE(log.Contains("memory only"));
  store.SetInt("a", 1);
  EXPECT_EQ(store.GetInt("a"), 1);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(ReadBytes(_dir / "blocker"), "a file where the folder should be");
}

TEST_F(SettingsStoreTest, OpenCreatesMissingFolders) {
  const fs::path nested = _dir / "one" / "two" / "settings.db";
  SettingsStore store;
  ASSERT_TRUE(store.Open(nested));
  store.SetInt("a", 1);
  ASSERT_TRUE(store.Save());
  EXPECT_TRUE(fs::exists(nested));
}

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

 private:
  const char* _name;
  std::optional<std::string> _old;
};

TEST(PathsTest, DefaultDataDirectoryFollowsTheEnvironment) {
  const struct {
    const char* xdg;
    const char* home;
    fs::path expected;
  } cases[] = {
      {"/xdg/data", "/home/rilo", "/xdg/data/rilos-house"},
      {"relative/data", "/home/rilo", "/home/rilo/.local/share/rilos-house"},
      {"", "/home/rilo", "/home/rilo/.local/share/rilos-house"},
      {nullptr, "/home/rilo", "/home/rilo/.local/share/rilos-house"},
      {nullptr, nullptr, fs::current_path() / "data"},
      {nullptr, "", fs::current_path() / "data"},
  };
  for (const auto& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DefaultDataDirectory(), c.expected)
        << (c.xdg ? c.xdg : "(unset)") << ", " << (c.home ? c.home : "(unset)");
  }
  EXPECT_EQ(SettingsFileIn("/d"), fs::path("/d/settings.db"));
}

}  // namespace
}  // namespace engine
