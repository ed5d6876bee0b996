#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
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
#include "tests/engine/core/LockHeldElsewhere.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder and a path for its store. The file itself is not created here,
// so the first Open in a test starts from nothing unless the test writes the file first.
class SettingsStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    // The process id keeps parallel test runs apart and the counter keeps tests of one run apart.
    // A folder left by an earlier process with the same id is removed before use.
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
      // settings.db.damaged-X counts and settings.db.damaged-X-wal does not, so the size of the
      // result is the number of stores set aside.
      if (name.find(".damaged-") != std::string::npos && !name.ends_with("-wal")) found.push_back(entry.path());
    }
    return found;
  }

  fs::path _dir;
  fs::path _file;
};

// A file that cannot be opened reads as an empty string, so a test that depends on real content
// checks the size or emptiness first.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

fs::path WithName(const fs::path& path, const std::string& name) { return path.parent_path() / name; }

// Works on the file through a plain SQLite connection, past the store. ASSERT_EQ returns from this
// helper only, so the calling test goes on after a failed open.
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
      // NaN has many bit patterns, so all of them are given one text instead of comparing their
      // bits.
      if (std::isnan(e.floatValue)) return e.key + " float nan";
      // As bits, 0.0f gives 0 and -0.0f gives 2147483648, although the two compare equal as
      // floats.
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

// The store is never opened here, so this covers the values in memory alone.
TEST_F(SettingsStoreTest, TypesAndDefaults) {
  SettingsStore store;
  EXPECT_FALSE(store.HasKey("volume"));
  EXPECT_EQ(store.GetInt("volume", 7), 7);
  EXPECT_EQ(store.GetFloat("volume", 0.5f), 0.5f);
  EXPECT_EQ(store.GetString("volume", "none"), "none");

  store.SetInt("volume", 3);
  EXPECT_TRUE(store.HasKey("volume"));
  EXPECT_EQ(store.GetInt("volume", 7), 3);
  EXPECT_EQ(store.GetFloat("volume", 0.5f), 3.0f);       // a whole number is still a number
  EXPECT_EQ(store.GetString("volume", "none"), "none");  // another type reads as the default

  store.SetString("volume", "loud");  // replaces the type, not only the value
  EXPECT_EQ(store.GetInt("volume", 7), 7);
  EXPECT_EQ(store.GetString("volume"), "loud");
  store.SetFloat("volume", 0.25f);
  EXPECT_EQ(store.GetString("volume", "none"), "none");
  EXPECT_EQ(store.GetFloat("volume"), 0.25f);

  // Set in the order b, a, while the expected list has a first: Entries is sorted by key.
  store.SetInt("b", 1);
  store.SetInt("a", 2);
  EXPECT_EQ(
      Describe(store.Entries()),
      (std::vector<std::string>{"a int 2", "b int 1", Describe({"volume", SettingsStore::Type::Float, 0, 0.25f, ""})}));
}

// Values at the edges of each type, and keys and strings that would break SQL built from text.
void FillWithEdgeValues(SettingsStore& store) {
  const std::string quotes = "it's \"quoted\"'); DROP TABLE settings; --";
  // The reopening test saves this key as a string beforehand, so here the stored type must change
  // along with the value.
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
  // The length is given because a string built from the literal alone would stop at the zero byte
  // and hold just "a".
  store.SetString("string.nul", std::string("a\0b", 3));
  store.SetString("string.long", std::string(200000, 'x'));
  store.SetInt(quotes, 1);
  store.SetInt("ключ", 2);
  // An empty key is a key like any other and must come back too.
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
  // Filling a second store by the same calls gives the expected entries without listing them by
  // hand, and without involving a file.
  SettingsStore expected;  // memory-only
  FillWithEdgeValues(expected);

  LogCapture log;
  SettingsStore store;
  ASSERT_TRUE(store.Open(_file));
  EXPECT_EQ(Describe(store.Entries()), Describe(expected.Entries()));
  // Extreme values must load quietly: a warning here would mean that a row was taken for an
  // unreadable one.
  EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST_F(SettingsStoreTest, DeletesReachTheFile) {
  {
    SettingsStore store;
    ASSERT_TRUE(store.Open(_file));
    for (const char* key : {"a", "b", "c", "d"}) store.SetInt(key, 1);
    ASSERT_TRUE(store.Save());
    // Both keys are already in the file, so each delete has to be carried there by the next save.
    // For b the later write must win over the delete.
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
  // "old" was saved before DeleteAll and "new" was set after it, so the save has to clear the
  // table first and write second.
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
    // From here on nothing is saved: a changed value, a new key and a deleted key must all be gone
    // after reopening.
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
  // Deleting a key that was never stored must not disturb the save that follows.
  store.DeleteKey("gone");
  {
    // Another connection holding the write lock makes the save fail after its busy wait.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(_file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without any change being written, and holds it
    // until the ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(_file.string()));
    EXPECT_TRUE(store.HasUnsavedChanges());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  }
  // Added after the failed save, so the next one has to carry both the kept change to a and this
  // new one.
  store.SetInt("b", 2);
  EXPECT_TRUE(store.Save());
  EXPECT_FALSE(store.HasUnsavedChanges());
  store.Close();
  ASSERT_TRUE(store.Open(_file));
  EXPECT_EQ(Describe(store.Entries()), (std::vector<std::string>{"a int 1", "b int 2"}));
}

// Reads one whole int from a pipe, looping because a read may return fewer bytes than asked.
// Returns false at the end of the pipe or on an error, and `value` may then be partly overwritten.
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

  // The file lives on through all rounds, so each child continues the count from where the killed
  // one before it stopped.
  int lastSaved = 0;
  for (const auto& kill : kills) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves only through _exit or a signal, so it never returns into the test framework
    // it was copied from.
    if (child == 0) {
      close(fds[0]);
      alarm(60);  // never outlive a broken parent
      SettingsStore store;
      if (!store.Open(_file)) _exit(2);
      for (int n = store.GetInt("first") + 1;; ++n) {
        // Both keys get the same number in one save, so a save that reached the file only in part
        // would show up as two different numbers.
        store.SetInt("first", n);
        store.SetInt("second", n);
        if (!store.Save()) _exit(3);
        if (write(fds[1], &n, sizeof n) != sizeof n) _exit(4);
      }
    }
    // The parent must drop its copy of the writing end, or the read loop after the kill would wait
    // forever for the pipe to end.
    close(fds[1]);
    // Each report overwrites this with the number just saved. If the last round ended at 5, three
    // reports bring it to 8.
    int reported = lastSaved;
    for (int i = 0; i < kill.reports; ++i) ASSERT_TRUE(ReadInt(fds[0], reported)) << "the writer stopped early";
    if (kill.pauseMicros > 0) usleep(kill.pauseMicros);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Makes sure the child died by this kill, not by its alarm or by one of its own exits.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    // Takes in the reports written between the last counted one and the kill. They are read into a
    // separate n, so that the failing read at the end cannot spoil `reported`.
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
    // With 8 as the last report, 8 and 9 are both right: the child may have been killed after
    // committing 9 but before reporting it. Less than 8 would be a lost save.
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
    // 400 values of 300 bytes are 120,000 bytes of text, well over the 50,000 checked below.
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
    // Turning automatic checkpoints off keeps the change in the log. Keys compare as text, so
    // below 'key2' come key0, key1, key10 to key19 and key100 to key199, 112 rows in all.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0; UPDATE settings SET value = 'changed' WHERE key < 'key2'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Has to be read before the close: closing the last connection folds the log into the store
    // and deletes it.
    wal = ReadBytes(WithName(sample, "sample.db-wal"));
    sqlite3_close(db);
  }
  ASSERT_FALSE(wal.empty());
  std::string garbage;
  // Looks random but is the same in every run, starting with the bytes 13 and 151, so a failure
  // can be repeated.
  for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 7919 + 13) % 251);

  // Each case makes a damaged store, with a log beside it when `wal` is not empty. The overwritten
  // page case replaces bytes 8192 to 13191 and leaves the start and the length of the file as they
  // were, so the damage does not show in the header.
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
    // Clears the store, its companions and the copies set aside by the previous case, which all
    // start with this name. The sample is left alone, and the count of one copy below depends on
    // this.
    for (const auto& entry : fs::directory_iterator(_dir))
      if (entry.path().filename().string().starts_with("settings.db")) fs::remove(entry.path());
    c.make(_file);
    if (!c.wal.empty()) WriteBytes(WithName(_file, "settings.db-wal"), c.wal);
    // Taken before Open, to compare with the copy set aside.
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
      // The log keeps the name of its store plus "-wal", the name under which SQLite looks for it,
      // so the pair can still be opened together.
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
    // Still one error after reopening: the fresh store is whole and must not be set aside again.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
  }
}

// Two damaged files one right after the other need two different copy names, or the second would
// replace the first.
TEST_F(SettingsStoreTest, SecondDamageInTheSameSecondKeepsBothCopies) {
  for (int i = 0; i < 2; ++i) {
    WriteBytes(_file, "not a store " + std::to_string(i));
    SettingsStore store;
    ASSERT_TRUE(store.Open(_file));
  }
  std::vector<std::string> kept;
  for (const auto& p : DamagedCopies()) kept.push_back(ReadBytes(p));
  // A directory is listed in no particular order, so the contents are sorted before comparing.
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
  // Three rows the store cannot hold: type 9 is not one it loads, 9999999999 is past the largest
  // int, 2147483647, and 1e300 is past the largest float, about 3.4e38. Each costs one warning,
  // and the file is not treated as damaged.
  ExecSql(_file,
          "INSERT INTO settings(key, type, value) VALUES('odd', 9, x'00'), ('big', 0, 9999999999), ('huge', 1, 1e300)");
  LogCapture log;
  SettingsStore store;
  ASSERT_TRUE(store.Open(_file));
  EXPECT_EQ(Describe(store.Entries()), (std::vector<std::string>{"good int 1"}));
  EXPECT_EQ(log.Count(LogLevel::Warning), 3);
  EXPECT_TRUE(log.Contains("\"odd\""));
  EXPECT_TRUE(log.Contains("\"huge\""));
  EXPECT_TRUE(DamagedCopies().empty());
}

TEST_F(SettingsStoreTest, NoUsableFileLeavesAMemoryOnlyStore) {
  // A plain file stands where a folder is needed, so the path below it cannot be created, not even
  // by root.
  WriteBytes(_dir / "blocker", "a file where the folder should be");
  LogCapture log;
  SettingsStore store;
  EXPECT_FALSE(store.Open(_dir / "blocker" / "settings.db"));
  EXPECT_FALSE(store.IsOpen());
  EXPECT_TRUE(log.Contains("memory only"));
  EXPECT_TRUE(store.SaveBeforeExit(std::chrono::milliseconds(0)));  // nothing changed, nothing lost
  store.SetInt("a", 1);
  EXPECT_EQ(store.GetInt("a"), 1);
  // Without a file, Save has nothing to do and does not count as failed. Only the last save before
  // exit tells that the changes are lost.
  EXPECT_TRUE(store.Save());
  EXPECT_FALSE(store.SaveBeforeExit(std::chrono::milliseconds(0)));
  EXPECT_TRUE(log.Contains("the changes of this run are lost"));
  EXPECT_EQ(ReadBytes(_dir / "blocker"), "a file where the folder should be");

  // No file was ever asked for here, so there is no loss to report, unlike after the failed Open
  // above.
  SettingsStore neverBound;
  neverBound.SetInt("a", 1);
  EXPECT_TRUE(neverBound.SaveBeforeExit(std::chrono::milliseconds(0)));
}

TEST_F(SettingsStoreTest, OpenCreatesMissingFolders) {
  const fs::path nested = _dir / "one" / "two" / "settings.db";
  SettingsStore store;
  ASSERT_TRUE(store.Open(nested));
  store.SetInt("a", 1);
  ASSERT_TRUE(store.Save());
  EXPECT_TRUE(fs::exists(nested));
}

TEST_F(SettingsStoreTest, SaveBeforeExitWaitsForALockHeldElsewhereThenSaysTheChangesAreLost) {
  {
    SettingsStore store;
    ASSERT_TRUE(store.Open(_file));
    store.SetInt("Money", 10);
    ASSERT_TRUE(store.Save());
  }
  // The patience given below is 4000 ms: a lock held for 2000 ms ends inside it, one held for
  // 30000 ms does not.
  const struct {
    const char* name;
    std::chrono::milliseconds hold;
    bool saved;
  } cases[] = {
      // Released after the first try has waited out its busy wait, well inside the patience.
      {"released while trying", std::chrono::milliseconds(2000), true},
      {"held past the patience", std::chrono::milliseconds(30000), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // This forks, so it has to happen while no store in this process has the file open. The first
    // store is closed by its block, and each round's store is destroyed before the next round
    // begins.
    LockHeldElsewhere lock(_file, c.hold);
    ASSERT_TRUE(lock.Locked());
    LogCapture log;
    SettingsStore store;
    ASSERT_TRUE(store.Open(_file));
    store.SetInt("Money", 20);
    EXPECT_EQ(store.SaveBeforeExit(std::chrono::milliseconds(4000)), c.saved);
    EXPECT_TRUE(log.Contains("trying again"));
    EXPECT_EQ(log.Contains("the changes since the last save are lost"), !c.saved);
    // That message promises a later save, which would be wrong on the way out.
    EXPECT_EQ(log.Contains("kept for the next save"), false);
    EXPECT_EQ(store.HasUnsavedChanges(), !c.saved);
    // Ends the hold early and waits for the child to exit, so the reopening below does not have to
    // compete with it.
    lock.Release();
    store.Close();
    ASSERT_TRUE(store.Open(_file));
    // When the save failed, Close dropped the 20 and the file still holds 10.
    EXPECT_EQ(store.GetInt("Money"), c.saved ? 20 : 10);
    // Puts the starting value back for the next case.
    store.SetInt("Money", 10);
    ASSERT_TRUE(store.Save());
  }
}

TEST_F(SettingsStoreTest, WritingBackTheSameValueLeavesNothingToSave) {
  SettingsStore store;
  ASSERT_TRUE(store.Open(_file));
  store.SetInt("a", 1);
  store.SetFloat("zero", 0.0f);
  store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  ASSERT_TRUE(store.Save());
  store.SetInt("a", 1);
  EXPECT_FALSE(store.HasUnsavedChanges());
  store.SetFloat("a", 1.0f);  // another type is a change
  EXPECT_TRUE(store.HasUnsavedChanges());
  ASSERT_TRUE(store.Save());
  // 0.0f == -0.0f is true, so an ordinary comparison would miss this change.
  store.SetFloat("zero", -0.0f);  // so is another bit pattern
  EXPECT_TRUE(store.HasUnsavedChanges());
  ASSERT_TRUE(store.Save());
  // NaN is not equal even to itself, so an ordinary comparison would see a change here each time.
  store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(store.HasUnsavedChanges());
}

// Runs `body` in a child process, free to change its limits and mounts, and returns what it
// reported: empty when every check passed, "skip: ..." when the child could not set itself up.
std::string InChild(const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    close(fds[0]);
    alarm(120);
    const std::string report = body();
    const bool written = write(fds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
    // _exit skips the destructors and exit handlers copied from the parent, so the child cannot
    // remove the test's folder or print results of its own.
    _exit(written ? 0 : 1);
  }
  // Without this the loop below would never see the end of the pipe, as the parent itself would
  // still hold it open for writing.
  close(fds[1]);
  std::string report;
  char buffer[512];
  // The pipe is emptied before waiting for the child. The other way round, a child blocked on a
  // full pipe and a parent waiting for its exit would hold each other up.
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A child that crashed may have reported nothing, which would read as success, so its status is
  // added to make the report non-empty.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    report += " (the child ended with status " + std::to_string(status) + ")";
  return report;
}

// Everything goes out in a single write, because the kernel accepts an id map only as one write.
bool WriteProcFile(const char* path, const std::string& text) {
  const int fd = open(path, O_WRONLY);
  if (fd < 0) return false;
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return written;
}

// A tmpfs of its own, in a mount namespace of its own (a user namespace too when not root).
std::string MountSmallFileSystem(const fs::path& dir) {
  // Read before unshare: inside a new user namespace the ids show as the overflow id until they
  // are mapped.
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  if (uid != 0) {
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
      return std::string("skip: no user namespace: ") + std::strerror(errno);
    // An unprivileged process may write gid_map only after setgroups has been denied, so this
    // comes first.
    WriteProcFile("/proc/self/setgroups", "deny");
    // A line such as "0 1000 1" maps one id: user 1000 outside becomes user 0 inside, which is
    // allowed to mount.
    if (!WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
      return "skip: cannot map the user";
  } else if (unshare(CLONE_NEWNS) != 0) {
    return std::string("skip: no mount namespace: ") + std::strerror(errno);
  }
  // Mounts are made private first, so that the tmpfs does not spread to the rest of the system. It
  // is gone once the child, the only process in the namespace, ends.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=2m") != 0)
    return std::string("skip: cannot mount a tmpfs: ") + std::strerror(errno);
  return {};
}

// Fills the file system so that `room` bytes are left.
void LeaveRoomOnDisk(const fs::path& dir, size_t room) {
  const fs::path filler = dir / "filler";
  const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  const std::string block(4096, 'f');
  while (write(fd, block.data(), block.size()) > 0) {
  }
  const off_t size = lseek(fd, 0, SEEK_END);
  if (ftruncate(fd, size > static_cast<off_t>(room) ? size - static_cast<off_t>(room) : 0) != 0) _exit(5);
  close(fd);
}

// The largest file of the store may grow by `room` bytes, and no file beyond that.
void LeaveRoomInFileSize(const fs::path& dir, size_t room) {
  std::uintmax_t largest = 0;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().starts_with("settings.db")) largest = std::max(largest, entry.file_size());
  // The limit holds for each file by itself, not for their sum. Only the soft limit is lowered;
  // the hard one stays unlimited so that AddRoomInFileSize can raise the soft one again.
  const rlimit limit{static_cast<rlim_t>(largest + room), RLIM_INFINITY};
  setrlimit(RLIMIT_FSIZE, &limit);
}

void AddRoomInFileSize(size_t room) {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur += room;
  setrlimit(RLIMIT_FSIZE, &limit);
}

// One way to run short of space. The steps are used in the order prepare, leaveRoom, addRoom, and
// they change the whole process, so they run in a child.
struct SpaceLimit {
  const char* name;
  std::function<std::string(const fs::path&)> prepare;  // empty, or why the child cannot
  std::function<void(const fs::path&, size_t)> leaveRoom;
  std::function<void(const fs::path&, size_t)> addRoom;
};

const SpaceLimit SPACE_LIMITS[] = {
    {"small file system", MountSmallFileSystem, LeaveRoomOnDisk,
     [](const fs::path& dir, size_t room) {
       // Room is given back by shrinking the filler that LeaveRoomOnDisk made; a filler no larger
       // than `room` is emptied.
       const fs::path filler = dir / "filler";
       fs::resize_file(filler, fs::file_size(filler) > room ? fs::file_size(filler) - room : 0);
     }},
    {"file size limit",
     [](const fs::path&) {
       signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of killing
       return std::string();
     },
     LeaveRoomInFileSize, [](const fs::path&, size_t room) { AddRoomInFileSize(room); }},
};

// Saves on a nearly full disk until one fails, frees a little room, and expects the failed save
// and many more to go through: the log must not keep the space it took.
std::string SavesGoOnOnceRoomIsFreed(const SpaceLimit& limit, const fs::path& dir) {
  if (std::string why = limit.prepare(dir); !why.empty()) return why;
  const fs::path file = dir / "settings.db";
  {
    SettingsStore store;
    if (!store.Open(file)) return "cannot open the store";
    // Gives the store some content first. Its block then closes it, so the log is folded in before
    // the room left is measured.
    for (int i = 0; i < 20; ++i) store.SetString("base" + std::to_string(i), std::string(1000, 'b'));
    if (!store.Save()) return "the first save failed";
  }
  SettingsStore store;
  if (!store.Open(file)) return "cannot reopen the store";
  limit.leaveRoom(dir, 96 * 1024);
  int added = 0;
  {
    LogCapture log;
    // Each round adds a new value of 1000 bytes, so the 98,304 bytes left run out long before
    // round 1000. Reaching 1000 means the limit did not work.
    for (; added < 1000; ++added) {
      // Mostly changed values, as in play, and a little new data so that the disk does fill.
      store.SetString("added" + std::to_string(added), std::string(1000, 'a'));
      store.SetString("progress", std::to_string(added) + std::string(3000, 'p'));
      if (!store.Save()) break;
    }
    if (added == 1000) return "the disk never filled";
    if (!log.Contains("kept for the next save")) return "the failed save said nothing";
  }
  // Room for a few saves (a 3000-byte value spans several pages): far less than 300 saves need
  // when the log keeps them all.
  limit.addRoom(dir, 128 * 1024);
  // 300 saves of 3000 bytes are 900,000 bytes against the 131,072 just freed, so they fit only if
  // the log's space is used again.
  const int later = 300;
  LogCapture log;
  for (int i = 0; i < later; ++i) {
    store.SetString("progress", "later " + std::to_string(i) + std::string(3000, 'p'));
    if (!store.Save())
      return "save " + std::to_string(i) + " after room was freed failed (" + std::to_string(added) +
             " added before): " + log.Entries().back().message;
  }
  store.Close();
  // A further 1 MiB, so that the reopening is not itself short of room and only the saved content
  // is judged.
  limit.addRoom(dir, 1 << 20);
  if (!store.Open(file)) return "cannot open the store afterwards";
  // Runs up to and including `added`, the key whose save failed: it stayed pending and has to have
  // gone out with the next save.
  for (int i = 0; i <= added; ++i)
    if (!store.HasKey("added" + std::to_string(i))) return "added" + std::to_string(i) + " was lost";
  if (store.GetString("progress").rfind("later " + std::to_string(later - 1), 0) != 0) return "the last save was lost";
  return {};
}

TEST_F(SettingsStoreTest, NearlyFullDiskKeepsSavingOnceRoomIsFreed) {
  for (const SpaceLimit& limit : SPACE_LIMITS) {
    SCOPED_TRACE(limit.name);
    const fs::path dir = _dir / "limited";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string report = InChild([&] { return SavesGoOnOnceRoomIsFreed(limit, dir); });
    if (report.starts_with("skip: ")) {
      // Printed instead of skipping the test, so that the other limit is still tried.
      std::cout << "[ skipped  ] " << limit.name << ": " << report << "\n";
      continue;
    }
    EXPECT_EQ(report, "");
  }
}

// Root writes anywhere; for as long as this lives the test runs as nobody, so that modes count.
class WithoutRoot {
 public:
  WithoutRoot() {
    // The group goes first, because a process that has given up root may no longer change its
    // group. The destructor takes the user back first for the same reason. Only the effective ids
    // change, which is what lets root be regained.
    if (geteuid() == 0) _dropped = setegid(65534) == 0 && seteuid(65534) == 0;
  }
  ~WithoutRoot() {
    if (_dropped && seteuid(0) == 0) setegid(0);
  }
  WithoutRoot(const WithoutRoot&) = delete;
  WithoutRoot& operator=(const WithoutRoot&) = delete;

 private:
  bool _dropped = false;
};

// Sorted, so that two listings of the same folder compare equal whatever order they were read in.
std::vector<std::string> FolderListing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Leaves the latest save in the log only, as a crash after it would.
void SaveIntoTheLogOnly(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  EXPECT_EQ(sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

TEST_F(SettingsStoreTest, ReadOnlyStorePlaysWithItsProgressAndSaysOnceItWillNotBeSaved) {
  const struct {
    const char* name;
    fs::perms folder;
    fs::perms file;
    bool latestInLog;
  } cases[] = {
      {"read-only file", fs::perms::all, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, false},
      {"read-only folder",
       fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
           fs::perms::others_read | fs::perms::others_exec,
       fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read, false},
      // With its log there, a read-only folder alone would not stop saves.
      {"read-only folder and files, latest save in the log",
       fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
           fs::perms::others_read | fs::perms::others_exec,
       fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = _dir / "ro";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "settings.db";
    {
      SettingsStore store;
      ASSERT_TRUE(store.Open(file));
      store.SetInt("Money", 4321);
      store.SetString("ProfileName", "Ann");
      ASSERT_TRUE(store.Save());
    }
    // The store file still says 4321 and only the log says 5000, so reading 5000 later shows that
    // the log was used.
    if (c.latestInLog) SaveIntoTheLogOnly(file, "UPDATE settings SET value = 5000 WHERE key = 'Money'");
    if (geteuid() == 0) {
      // Nobody's own files, so that only the modes below stop nobody from writing.
      ASSERT_EQ(chown(dir.c_str(), 65534, 65534), 0);
      for (const auto& entry : fs::directory_iterator(dir)) ASSERT_EQ(chown(entry.path().c_str(), 65534, 65534), 0);
    }
    for (const auto& entry : fs::directory_iterator(dir)) fs::permissions(entry.path(), c.file);
    fs::permissions(dir, c.folder);
    // Listing and content are taken just before the read-only run, to show afterwards that it
    // changed nothing.
    const std::vector<std::string> before = FolderListing(dir);
    const std::string bytes = ReadBytes(file);
    {
      // Declared before the store, so it is destroyed after it: the store is still closed as
      // nobody, not as root.
      WithoutRoot nobody;
      LogCapture log;
      SettingsStore store;
      EXPECT_TRUE(store.Open(file));
      EXPECT_TRUE(store.IsOpen());
      EXPECT_TRUE(store.IsReadOnly());
      EXPECT_EQ(store.GetInt("Money"), c.latestInLog ? 5000 : 4321);
      EXPECT_EQ(store.GetString("ProfileName"), "Ann");
      EXPECT_EQ(log.Count(LogLevel::Warning), 1);
      EXPECT_TRUE(log.Contains("progress will not be saved"));
      EXPECT_EQ(log.Count(LogLevel::Error), 0);

      store.SetInt("Money", 1);
      EXPECT_EQ(store.GetInt("Money"), 1);  // play goes on in memory
      // Both saves fail, but the warning given at Open is not repeated for either.
      EXPECT_FALSE(store.Save());
      EXPECT_FALSE(store.Save());
      EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 1);  // said once
      EXPECT_FALSE(store.SaveBeforeExit(std::chrono::milliseconds(1000)));
      EXPECT_TRUE(log.Contains("are lost"));
    }
    EXPECT_TRUE(ReadBytes(file) == bytes);
    if (!c.latestInLog) {
      EXPECT_EQ(FolderListing(dir), before);  // nothing left behind
    }

    // Writable again, the store saves as before: no read-only companion file keeps it read-only.
    fs::permissions(dir, fs::perms::all);
    for (const auto& entry : fs::directory_iterator(dir))
      fs::permissions(entry.path(),
                      fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    WithoutRoot nobody;
    SettingsStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_FALSE(store.IsReadOnly());
    store.SetInt("Money", 8);
    EXPECT_TRUE(store.Save());
  }
}

TEST_F(SettingsStoreTest, FullDiskAtStartPlaysReadOnly) {
  const fs::path dir = _dir / "full";
  fs::create_directories(dir);
  const std::string report = InChild([&]() -> std::string {
    if (std::string why = MountSmallFileSystem(dir); !why.empty()) return why;
    const fs::path file = dir / "settings.db";
    {
      SettingsStore store;
      if (!store.Open(file)) return "cannot open the store";
      store.SetInt("Money", 4321);
      if (!store.Save()) return "the first save failed";
    }
    // With no byte left, anything SQLite needs to write on opening fails, while the saved value
    // can still be read.
    LeaveRoomOnDisk(dir, 0);
    LogCapture log;
    SettingsStore store;
    if (!store.Open(file) || !store.IsReadOnly()) return "not opened read-only";
    if (store.GetInt("Money") != 4321) return "the saved progress is not there";
    if (!log.Contains("progress will not be saved") || log.Count(LogLevel::Error) != 0) return "not said plainly";
    return {};
  });
  if (report.starts_with("skip: ")) GTEST_SKIP() << report;
  EXPECT_EQ(report, "");
}

// A store without settings is reported as an error in every case. Only a file with bytes that are
// not an empty SQLite database is set aside; the first two cases hold nothing worth a copy.
TEST_F(SettingsStoreTest, StoreThatHoldsNothingIsReportedAndKeptWhenItHasBytes) {
  const struct {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool setAside;
  } cases[] = {
      {"0 bytes", [](const fs::path& f) { WriteBytes(f, ""); }, false},
      {"an empty database", [](const fs::path& f) { ExecSql(f, "PRAGMA user_version=3"); }, false},
      // SQLite would read these as empty databases and write over them.
      {"1 byte", [](const fs::path& f) { WriteBytes(f, "x"); }, true},
      {"600 zero bytes", [](const fs::path& f) { WriteBytes(f, std::string(600, '\0')); }, true},
      {"another program's database", [](const fs::path& f) { ExecSql(f, "CREATE TABLE scores(name, points)"); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the copies of the previous case too, so that the count below belongs to this case
    // alone.
    for (const auto& entry : fs::directory_iterator(_dir)) fs::remove(entry.path());
    c.make(_file);
    const std::string original = ReadBytes(_file);

    LogCapture log;
    SettingsStore store;
    ASSERT_TRUE(store.Open(_file));
    EXPECT_FALSE(store.IsReadOnly());
    EXPECT_TRUE(store.Entries().empty());
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(_file.string()));
    const std::vector<fs::path> copies = DamagedCopies();
    ASSERT_EQ(copies.size(), c.setAside ? 1u : 0u);
    if (c.setAside) {
      EXPECT_TRUE(ReadBytes(copies[0]) == original);
    }
    store.SetInt("fresh", 5);
    ASSERT_TRUE(store.Save());
    store.Close();
    ASSERT_TRUE(store.Open(_file));
    EXPECT_EQ(store.GetInt("fresh"), 5);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);  // a store with settings is not reported again
  }
}

// A store whose latest saves are only in its log: "n" counts the saves, each with a page of padding
// so that every save spans several frames.
struct LoggedSaves {
  std::string store;
  std::string log;
};

// Builds a store through SettingsStore, then updates it through a plain connection that leaves its
// saves in the log. Without `reuseLog` the store file still holds n = 0 and the log holds 1 to
// `saves`. With it, the store holds `saves` and one more save sits at the start of the log.
LoggedSaves MakeLoggedSaves(const fs::path& file, int saves, bool reuseLog) {
  fs::remove(file);
  {
    SettingsStore store;
    store.Open(file);
    store.SetInt("n", 0);
    store.SetString("pad", "");
    store.Save();
  }
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // With no size limit the log keeps its length after a checkpoint, so older frames stay behind
  // the new ones when it is reused.
  sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0; PRAGMA journal_size_limit=-1", nullptr, nullptr, nullptr);
  auto save = [&](int n) {
    // The padding letter changes with n, 'b' for 1 and 'c' for 2, so each save really rewrites its
    // pages.
    const std::string sql = "BEGIN; UPDATE settings SET value = " + std::to_string(n) +
                            " WHERE key = 'n'; UPDATE settings SET value = '" + std::string(3000, 'a' + n % 26) +
                            "' WHERE key = 'pad'; COMMIT";
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  };
  for (int n = 1; n <= saves; ++n) save(n);
  if (reuseLog) {
    // Folded into the store, the log starts over from its beginning, over its older frames.
    sqlite3_exec(db, "PRAGMA wal_checkpoint(PASSIVE)", nullptr, nullptr, nullptr);
    save(saves + 1);
  }
  sqlite3_close(db);
  LoggedSaves result{ReadBytes(file), ReadBytes(file.string() + "-wal")};
  // The shared-memory index is rebuilt from the log when missing, so the next open has to read the
  // log itself, harmed or not.
  fs::remove(file.string() + "-shm");
  return result;
}

TEST_F(SettingsStoreTest, DamagedLogIsCopiedAsideBeforeSqliteDropsItsSaves) {
  // SQLite's log has a 32-byte header, then frames made of a 24-byte header and one page, here
  // 4096 bytes.
  constexpr size_t HEADER = 32;
  const size_t frame = 24 + 4096;
  // A changed header byte invalidates the whole log, leaving n = 0. The changed byte at 32 + 2 *
  // 4120 + 100 = 8372 lies in the third frame and breaks the checksums from there on. A log cut
  // short in its last frame loses save 6 only and counts as an ordinary crash, not as damage.
  const struct {
    const char* name;
    bool reuseLog;
    std::function<void(std::string&)> harm;
    bool damaged;
    // For a damaged log this is an upper limit; for the others the shown value must equal it.
    int expectedAtMost;  // the last save the store shows, at most
  } cases[] = {
      {"header", false, [](std::string& log) { log[20] ^= 0x40; }, true, 0},
      {"frame in the middle", false, [&](std::string& log) { log[HEADER + 2 * frame + 100] ^= 0x01; }, true, 5},
      {"torn last frame (a crash)", false, [](std::string& log) { log.resize(log.size() - 1000); }, false, 5},
      {"reused log over older frames", true, [](std::string&) {}, false, 7},
      {"intact", false, [](std::string&) {}, false, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : fs::directory_iterator(_dir)) fs::remove(entry.path());
    LoggedSaves saves = MakeLoggedSaves(_file, 6, c.reuseLog);
    // Makes sure that the frame harmed in the middle exists and has whole frames after it.
    ASSERT_GT(saves.log.size(), HEADER + 8 * frame);
    c.harm(saves.log);
    WriteBytes(_file.string() + "-wal", saves.log);

    LogCapture log;
    SettingsStore store;
    ASSERT_TRUE(store.Open(_file));
    EXPECT_FALSE(store.IsReadOnly());
    const int shown = store.GetInt("n", -1);
    const std::vector<fs::path> copies = DamagedCopies();
    if (c.damaged) {
      EXPECT_LE(shown, c.expectedAtMost);
      ASSERT_EQ(copies.size(), 1u);
      // The copy must match the store from before Open, so that together with the log copied
      // beside it the lost saves could still be looked for.
      EXPECT_TRUE(ReadBytes(copies[0]) == saves.store);
      EXPECT_TRUE(ReadBytes(copies[0].string() + "-wal") == saves.log);
      EXPECT_EQ(log.Count(LogLevel::Error), 1);
      EXPECT_TRUE(log.Contains(copies[0].string()));
    } else {
      EXPECT_EQ(shown, c.expectedAtMost);
      EXPECT_TRUE(copies.empty());
      EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
    }
  }
}

// Sets an environment variable, or unsets it when `value` is null, and puts the old state back at
// the end of the scope. The name is kept as a pointer and must outlive the object, as the literals
// used here do.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    // Copied into a string before the change, because setenv may invalidate the pointer that
    // getenv returned. An empty _old means the variable was not set, which is different from set
    // but empty.
    if (const char* old = std::getenv(name)) _old = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

 private:
  const char* _name;
  std::optional<std::string> _old;
};

TEST(PathsTest, DefaultDataDirectoryFollowsTheEnvironment) {
  // An absolute XDG_DATA_HOME wins. A relative, empty or unset one falls back to .local/share
  // under HOME, and an empty or unset HOME falls back to "data" in the current folder.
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

// SQL a store file carries never runs: a trigger planted to rewrite Money on every save leaves the
// save as the game wrote it, and the file keeps its trigger (it is the player's file).
TEST_F(SettingsStoreTest, PlantedTriggersAndViewsNeverRun) {
  {
    SettingsStore store;
    ASSERT_TRUE(store.Open(_file));
    store.SetInt("Money", 10);
    ASSERT_TRUE(store.Save());
  }
  ExecSql(_file,
          "CREATE TRIGGER zero_money AFTER UPDATE ON settings BEGIN "
          "UPDATE settings SET value = 0 WHERE key = 'Money'; END;"
          "CREATE TRIGGER add_row AFTER INSERT ON settings BEGIN "
          "INSERT OR REPLACE INTO settings VALUES('planted', 0, 1); END;"
          "CREATE VIEW money AS SELECT value FROM settings WHERE key = 'Money';");
  LogCapture log;
  {
    SettingsStore store;
    ASSERT_TRUE(store.Open(_file));
    EXPECT_TRUE(log.Contains("carries a trigger \"zero_money\" that the game never runs"));
    EXPECT_TRUE(log.Contains("carries a view \"money\""));
    EXPECT_EQ(store.GetInt("Money"), 10);
    store.SetInt("Money", 25);
    store.SetInt("Energy", 3);
    ASSERT_TRUE(store.Save());
  }
  SettingsStore reopened;
  ASSERT_TRUE(reopened.Open(_file));
  EXPECT_EQ(reopened.GetInt("Money"), 25);
  EXPECT_FALSE(reopened.HasKey("planted"));
  EXPECT_TRUE(DamagedCopies().empty()) << "the save is kept where it is";
}

// Text is checked once where it is read: a value with bytes that are not UTF-8 keeps the rest of its
// text, a key that is not UTF-8 is no key the game could ask for, and neither stops the others.
TEST_F(SettingsStoreTest, TextThatIsNotUtf8IsRepairedOrIgnoredByName) {
  {
    SettingsStore store;
    ASSERT_TRUE(store.Open(_file));
    store.SetInt("Money", 10);
    ASSERT_TRUE(store.Save());
  }
  ExecSql(_file,
          "INSERT INTO settings VALUES('ProfileName', 2, CAST(X'436166E9' AS TEXT));"
          "INSERT INTO settings VALUES(CAST(X'4BFF' AS TEXT), 0, 5);"
          "INSERT INTO settings VALUES('Sound', 2, CAST(X'C0AF' AS TEXT));");
  LogCapture log;
  SettingsStore store;
  ASSERT_TRUE(store.Open(_file));
  EXPECT_EQ(store.GetString("ProfileName"), "Caf\xEF\xBF\xBD");
  EXPECT_EQ(store.GetString("Sound"), "\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(store.GetInt("Money"), 10);
  EXPECT_EQ(store.Entries().size(), 3u);
  EXPECT_TRUE(log.Contains("text that is not UTF-8 under key \"ProfileName\""));
  EXPECT_TRUE(log.Contains("a key that is not UTF-8 (\"K\xEF\xBF\xBD\")"));
}

// A log far past what the store ever leaves (it is cut back to 64 KB) is not read into memory to be
// checked, let alone twice; SQLite reads it as it always does and the saves are there.
TEST_F(SettingsStoreTest, AHugeLogIsNotReadWholeToBeChecked) {
  {
    SettingsStore store;
    ASSERT_TRUE(store.Open(_file));
    store.SetInt("Money", 10);
    ASSERT_TRUE(store.Save());
  }
  const fs::path log = WithName(_file, "settings.db-wal");
  { std::ofstream(log, std::ios::binary | std::ios::app); }
  fs::resize_file(log, std::uintmax_t{1536} << 20);  // sparse: 1.5 GB that cost no disk
  LogCapture capture;
  SettingsStore store;
  ASSERT_TRUE(store.Open(_file));
  EXPECT_TRUE(capture.Contains("is larger than")) << "refused by its size, before any read";
  EXPECT_TRUE(capture.Contains("it is not checked for damage"));
  EXPECT_EQ(store.GetInt("Money"), 10);
}

TEST_F(SettingsStoreTest, CommittedEntriesAreWhatTheFileHolds) {
  SettingsStore store;
  ASSERT_TRUE(store.Open(_file));
  store.SetInt("Money", 10);
  store.SetString("ProfileName", "Ann");
  ASSERT_TRUE(store.Save());
  store.SetInt("Money", 20);
  store.DeleteKey("ProfileName");
  store.SetInt("Energy", 3);
  auto describe = [](const std::vector<SettingsStore::Entry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(Describe(e));
    return out;
  };
  EXPECT_EQ(describe(store.CommittedEntries()), (std::vector<std::string>{"Money int 10", "ProfileName string Ann"}));
  EXPECT_EQ(describe(store.Entries()), (std::vector<std::string>{"Energy int 3", "Money int 20"}));
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(describe(store.CommittedEntries()), describe(store.Entries()));
}

TEST_F(SettingsStoreTest, KeysStartingWithCostsOnlyWhatItFinds) {
  SettingsStore store;
  store.SetInt("Lamp_Count", 3);
  store.SetFloat("Lamp0_PosX", 1);
  store.SetFloat("Lamp3_PosX", 1);
  store.SetFloat("Lam", 1);
  store.SetFloat("Lamq", 1);
  EXPECT_EQ(store.KeysStartingWith("Lamp"), (std::vector<std::string>{"Lamp0_PosX", "Lamp3_PosX", "Lamp_Count"}));
  EXPECT_TRUE(store.KeysStartingWith("Poster").empty());
}

}  // namespace
}  // namespace engine
