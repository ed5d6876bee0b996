#include "engine/core/SettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <functional>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/core/StoreFiles.h"
#include "engine/core/Utf8.h"

namespace engine {
namespace {

using store_files::FileBytes;
using store_files::KeepDamagedLog;
using store_files::RoomOnDisk;
using store_files::SetAside;
using store_files::WithSuffix;

// The type column's codes are stored on disk: never renumber them.
constexpr int TYPE_INT = 0;
constexpr int TYPE_FLOAT = 1;
constexpr int TYPE_STRING = 2;
constexpr int SCHEMA_VERSION = 1;
// A save waits this long for another connection (a second game instance, a debugging shell).
constexpr int BUSY_TIMEOUT_MS = 1000;
// A save writes a few pages; folding the log into the store every 16 pages and cutting it back to
// 64 KB keeps it from filling a nearly full disk, and keeps what a checkpoint adds to the store small.
constexpr int LOG_CHECKPOINT_PAGES = 16;
constexpr int LOG_SIZE_LIMIT_BYTES = 64 * 1024;
// Below this much room the log is cut after every save.
constexpr std::uintmax_t LOW_ROOM_BYTES = 4 << 20;
constexpr std::chrono::milliseconds EXIT_RETRY_PAUSE{200};
// The files SQLite opens beside the store.
constexpr const char* STORE_COMPANIONS[] = {"-wal", "-journal", "-shm"};

// Infinities round-trip; a finite double past float's range (a file edited by hand) has no float to become.
bool FitsFloat(double value) { return !std::isfinite(value) || std::abs(value) <= std::numeric_limits<float>::max(); }

// "value" has no declared type, so SQLite keeps each value's own storage class.
constexpr const char* CREATE_TABLE =
    "CREATE TABLE settings("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

class Statement {
 public:
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(_stmt); }

  int Prepare(sqlite3* db, const char* sql) { return sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr); }
  sqlite3_stmt* Get() const { return _stmt; }
  // Steps to completion and leaves the statement ready for the next use.
  int Run() {
    int rc = sqlite3_step(_stmt);
    while (rc == SQLITE_ROW) rc = sqlite3_step(_stmt);
    sqlite3_reset(_stmt);
    sqlite3_clear_bindings(_stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

 private:
  sqlite3_stmt* _stmt = nullptr;
};

void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
  // The strings outlive the step, so SQLite need not copy them.
  sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// Percent-encoded, so that any path is read as a path by SQLite's URI parser.
std::string FileUri(const std::filesystem::path& file, const char* parameters) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(file, error);
  std::string uri = "file://";
  for (const unsigned char c : (error ? file : absolute).string()) {
    if (std::isalnum(c) || std::strchr("-._~/", c)) {
      uri += static_cast<char>(c);
    } else {
      static const char HEX[] = "0123456789ABCDEF";
      uri += {'%', HEX[c >> 4], HEX[c & 15]};
    }
  }
  return uri + "?" + parameters;
}

enum class OpenResult { Ok, Damaged, Unusable };

// Read-only reads the log too; immutable reads the main file alone and needs no companion file,
// which a read-only folder or a full disk cannot hold.
enum class Access { ReadWrite, ReadOnly, Immutable };

struct Opened {
  OpenResult result = OpenResult::Unusable;
  std::string reason;
  // The file was there but held no settings (0 bytes, or a database with nothing in it).
  bool heldNothing = false;
};

// Codes that say the bytes on disk are not a store we can use, as opposed to a file we cannot reach
// right now (locked, no permission, disk full), which must never be moved aside.
bool MeansDamaged(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A full disk, a quota or a file size limit; SQLite reports the last two as plain write errors.
bool MeansNoSpace(int rc, int systemErrno) {
  const int primary = rc & 0xff;
  return primary == SQLITE_FULL ||
         (primary == SQLITE_IOERR && (systemErrno == ENOSPC || systemErrno == EDQUOT || systemErrno == EFBIG));
}

// Floats by their bits, so that -0 replaces 0 and a NaN is kept as it is.
template <class Value>
bool SameValue(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a)) return std::memcmp(f, &std::get<float>(b), sizeof *f) == 0;
  return a == b;
}

struct Connection {
  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { sqlite3_close_v2(db); }
  sqlite3* db = nullptr;
};

}  // namespace

struct SettingsStore::Database {
  // Opens the file and reads every valid row into values; on failure out and values stay empty.
  static Opened Open(const std::filesystem::path& file, Access access, std::unique_ptr<Database>& out,
                     std::map<std::string, Value>& values);
  // Names each trigger and view the file carries; none of them runs.
  static void ReportForeignSql(const std::filesystem::path& file, sqlite3* handle);
  // Sets the journal for saves, and creates the table in a new file.
  static int PrepareForSaves(const std::filesystem::path& file, sqlite3* handle, bool hasTable,
                             const std::function<int()>& prepareAll);
  // Reads every valid row; returns SQLITE_DONE when all were read.
  static int ReadRows(const std::filesystem::path& file, sqlite3_stmt* row, std::map<std::string, Value>& values);

  std::string Error() const {
    const int code = sqlite3_extended_errcode(connection.db);
    std::string text = std::string(sqlite3_errmsg(connection.db)) + " (code " + std::to_string(code);
    const int primary = code & 0xff;
    const int system = sqlite3_system_errno(connection.db);
    if (system != 0 && (primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN))
      text += std::string(", ") + std::strerror(system);
    return text + ")";
  }

  Connection connection;  // declared first so that it closes after the statements are finalized
  Statement upsert, remove, clear, begin, commit, rollback;
};

SettingsStore::SettingsStore() = default;
SettingsStore::~SettingsStore() = default;

bool SettingsStore::Open(const std::filesystem::path& file) {
  Close();
  _file = file;

  const std::filesystem::path folder = file.parent_path();
  if (!folder.empty()) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
      Log::Error("Cannot create the settings folder ", folder.string(), ": ", error.message(),
                 "; settings are kept in memory only");
      return false;
    }
  }

  if (!ClearTheWay(file)) return false;
  Opened opened;
  if (KeepDamagedLog(file, opened.reason)) opened = Database::Open(file, Access::ReadWrite, _db, _values);
  if (opened.result == OpenResult::Damaged) {
    std::string moveReason;
    const std::filesystem::path aside = SetAside(file, moveReason);
    if (aside.empty()) {
      Log::Error("The settings file ", file.string(), " is damaged (", opened.reason, ") and ", moveReason,
                 "; settings are kept in memory only");
      return false;
    }
    Log::Error("The settings file ", file.string(), " is damaged (", opened.reason, "); it was moved to ",
               aside.string(), " and the settings start empty");
    opened = Database::Open(file, Access::ReadWrite, _db, _values);
  }
  if (opened.result == OpenResult::Unusable && OpenReadOnly(file, opened.reason)) return true;
  if (opened.result != OpenResult::Ok) {
    Log::Error("Cannot open the settings file ", file.string(), ": ", opened.reason,
               "; settings are kept in memory only");
    return false;
  }
  if (opened.heldNothing) ReportHeldNothing(file);
  return true;
}

bool SettingsStore::ClearTheWay(const std::filesystem::path& file) {
  // SQLite would wait for a writer at a FIFO, write where a link points, or stop at a folder.
  if (const std::optional<std::string> refused = DataFile::Refusal(file)) {
    std::string reason;
    const std::filesystem::path aside = SetAside(file, reason);
    if (aside.empty()) {
      Log::Error("The settings file ", file.string(), " ", *refused, " and ", reason,
                 "; settings are kept in memory only");
      return false;
    }
    Log::Error("The settings file ", file.string(), " ", *refused, "; it was moved to ", aside.string(),
               " and the settings start empty");
  }
  for (const char* companion : STORE_COMPANIONS) {
    const std::filesystem::path path = WithSuffix(file, companion);
    const std::optional<std::string> refused = DataFile::Refusal(path);
    if (!refused) continue;
    std::string reason;
    const std::filesystem::path aside = DataFile::SetAside(path, reason);
    if (aside.empty()) {
      Log::Error("The file ", path.string(), " beside the settings ", *refused, " and ", reason,
                 "; settings are kept in memory only");
      return false;
    }
    Log::Error("The file ", path.string(), " beside the settings ", *refused, "; it was moved to ", aside.string(),
               " and the saves in ", file.filename().string(), " itself are kept");
  }
  return true;
}

bool SettingsStore::OpenReadOnly(const std::filesystem::path& file, const std::string& whyNotWritable) {
  // Immutable leaves no companion file behind (a read-only one would keep the store read-only after
  // its permissions are fixed), but it does not see the log: a log with saves needs a reader.
  const bool logHasSaves = FileBytes(WithSuffix(file, "-wal")) > 0;
  Opened opened = Database::Open(file, logHasSaves ? Access::ReadOnly : Access::Immutable, _db, _values);
  const bool logUnread = logHasSaves && opened.result != OpenResult::Ok;
  if (logUnread) opened = Database::Open(file, Access::Immutable, _db, _values);
  if (opened.result != OpenResult::Ok) return false;

  _readOnly = true;
  Log::Warning("The settings file ", file.string(), " can be read but not written (", whyNotWritable,
               "); the game goes on with the saved progress, but progress will not be saved");
  if (logUnread)
    Log::Warning("The log of the latest saves beside ", file.string(),
                 " cannot be read; the progress shown may be older than the last save");
  if (opened.heldNothing) ReportHeldNothing(file);
  return true;
}

void SettingsStore::ReportHeldNothing(const std::filesystem::path& file) {
  Log::Error("The settings file ", file.string(), " holds no saved settings (", FileBytes(file),
             " bytes); the settings start empty");
}

Opened SettingsStore::Database::Open(const std::filesystem::path& file, Access access, std::unique_ptr<Database>& out,
                                     std::map<std::string, Value>& values) {
  out.reset();
  values.clear();
  std::error_code missing;
  const std::uintmax_t bytesFound = std::filesystem::file_size(file, missing);
  const bool writable = access == Access::ReadWrite;
  auto db = std::make_unique<Database>();
  auto fail = [&](int rc, const std::string& what) {
    Opened opened;
    opened.result = MeansDamaged(rc) ? OpenResult::Damaged : OpenResult::Unusable;
    opened.reason = what + ": " + db->Error();
    values.clear();
    return opened;
  };

  int rc = writable ? sqlite3_open_v2(file.c_str(), &db->connection.db,
                                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr)
                    : sqlite3_open_v2(FileUri(file, access == Access::Immutable ? "immutable=1" : "mode=ro").c_str(),
                                      &db->connection.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW,
                                      nullptr);
  if (rc != SQLITE_OK) return fail(rc, "open");
  sqlite3* const handle = db->connection.db;
  sqlite3_extended_result_codes(handle, 1);
  // The store holds one plain table: SQL that a file carries (a trigger, a view, a schema written by
  // hand) never runs, so what is written on save is what the game wrote.
  sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  // Closing would otherwise fold a damaged file's log into it before it is set aside.
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(handle, BUSY_TIMEOUT_MS);
  // Checked before anything is read, so that no companion file is made with the file's read-only mode.
  if (writable && sqlite3_db_readonly(handle, "main") == 1) return {OpenResult::Unusable, "the file is read-only"};

  // Nothing is written until the file is known to be a store, so that a copy set aside holds
  // exactly what was found.
  {
    // A store is small, and reading every page once finds a truncated or overwritten file now
    // rather than in the middle of a later save.
    Statement check;
    rc = check.Prepare(handle, "PRAGMA quick_check(1)");
    if (rc == SQLITE_OK) rc = sqlite3_step(check.Get());
    if (rc != SQLITE_ROW) return fail(rc, "integrity check");
    std::string verdict = ColumnText(check.Get(), 0);
    for (char& c : verdict)
      if (c == '\n') c = ' ';  // the report spans lines; a log entry should not
    if (verdict != "ok") return {OpenResult::Damaged, "integrity check: " + verdict};
  }
  bool hasTable = false;
  {
    Statement exists;
    rc = exists.Prepare(handle, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'settings'");
    if (rc == SQLITE_OK) rc = sqlite3_step(exists.Get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc, "schema");
    hasTable = rc == SQLITE_ROW;
  }
  if (hasTable) ReportForeignSql(file, handle);
  bool heldNothing = false;
  if (!hasTable && !missing) {
    // SQLite reads a short file, or one whose header counts no pages, as an empty database and
    // writes over it: only a file of 0 bytes, or a database with nothing in it, is empty.
    Statement pages, objects;
    rc = pages.Prepare(handle, "PRAGMA page_count");
    if (rc == SQLITE_OK) rc = sqlite3_step(pages.Get());
    if (rc == SQLITE_ROW) rc = objects.Prepare(handle, "SELECT count(*) FROM sqlite_master");
    if (rc == SQLITE_OK) rc = sqlite3_step(objects.Get());
    if (rc != SQLITE_ROW) return fail(rc, "schema");
    if (sqlite3_column_int64(pages.Get(), 0) == 0 && bytesFound > 0)
      return {OpenResult::Damaged, std::to_string(bytesFound) + " bytes that are not a database"};
    if (sqlite3_column_int64(objects.Get(), 0) > 0)
      return {OpenResult::Damaged, "a database of something else, without a settings table"};
    heldNothing = true;
  }
  Statement select;
  const std::pair<Statement*, const char*> statements[] = {
      {&select, "SELECT key, type, value FROM settings"},
      {&db->upsert,
       "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
      {&db->remove, "DELETE FROM settings WHERE key = ?1"},
      {&db->clear, "DELETE FROM settings"},
      {&db->begin, "BEGIN IMMEDIATE"},
      {&db->commit, "COMMIT"},
      {&db->rollback, "ROLLBACK"},
  };
  // A read-only store only reads.
  const size_t needed = writable ? std::size(statements) : 1;
  auto prepareAll = [&] {
    int result = SQLITE_OK;
    for (size_t i = 0; i < needed && result == SQLITE_OK; ++i)
      result = statements[i].first->Prepare(handle, statements[i].second);
    return result;
  };
  if (hasTable) {
    // A table of that name with other columns, or without a unique key, fails to prepare with a
    // plain error: a schema this store cannot use.
    rc = prepareAll();
    if (rc != SQLITE_OK) {
      Opened opened = fail(rc, "schema");
      if ((rc & 0xff) == SQLITE_ERROR) opened.result = OpenResult::Damaged;
      return opened;
    }
  }

  if (writable) {
    rc = PrepareForSaves(file, handle, hasTable, prepareAll);
    if (rc != SQLITE_OK) return fail(rc, hasTable ? "journal mode" : "create table");
  }

  if (select.Get()) {
    rc = ReadRows(file, select.Get(), values);
    if (rc != SQLITE_DONE) return fail(rc, "read");
  }

  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  out = std::move(db);
  Opened opened{OpenResult::Ok, {}};
  opened.heldNothing = heldNothing;
  return opened;
}

void SettingsStore::Database::ReportForeignSql(const std::filesystem::path& file, sqlite3* handle) {
  Statement foreign;
  if (foreign.Prepare(handle, "SELECT type, name FROM sqlite_master WHERE type IN ('trigger', 'view')") != SQLITE_OK)
    return;
  while (sqlite3_step(foreign.Get()) == SQLITE_ROW)
    Log::Warning("The settings file ", file.string(), " carries a ", ColumnText(foreign.Get(), 0), " \"",
                 utf8::Repaired(ColumnText(foreign.Get(), 1)), "\" that the game never runs; the saves are kept");
}

int SettingsStore::Database::PrepareForSaves(const std::filesystem::path& file, sqlite3* handle, bool hasTable,
                                             const std::function<int()>& prepareAll) {
  {
    Statement wal;
    int rc = wal.Prepare(handle, "PRAGMA journal_mode=WAL");
    if (rc == SQLITE_OK) rc = sqlite3_step(wal.Get());
    if (rc != SQLITE_ROW) return rc;
    // Some file systems cannot share memory between processes; the default journal still keeps
    // each save whole, only slower.
    if (ColumnText(wal.Get(), 0) != "wal")
      Log::Warning("The settings file ", file.string(), " cannot use a write-ahead log; using ",
                   ColumnText(wal.Get(), 0));
  }
  const std::string pragmas =
      "PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=" + std::to_string(LOG_SIZE_LIMIT_BYTES) +
      "; PRAGMA wal_autocheckpoint=" + std::to_string(LOG_CHECKPOINT_PAGES);
  int rc = sqlite3_exec(handle, pragmas.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK || hasTable) return rc;

  // The version marks the file for later migrations; nothing reads it yet.
  const std::string sql = std::string(CREATE_TABLE) + "; PRAGMA user_version=" + std::to_string(SCHEMA_VERSION);
  rc = sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? prepareAll() : rc;
}

int SettingsStore::Database::ReadRows(const std::filesystem::path& file, sqlite3_stmt* row,
                                      std::map<std::string, Value>& values) {
  int rc;
  while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
    std::string key = ColumnText(row, 0);
    if (!utf8::IsValid(key)) {
      // A key is a name the game looks up: a repaired one would be a different key.
      Log::Warning("The settings file ", file.string(), " has a key that is not UTF-8 (\"", utf8::Repaired(key),
                   "\"); it is ignored");
      continue;
    }
    const int type = sqlite3_column_int(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    if (type == TYPE_INT && storage == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(row, 2);
      if (value >= INT_MIN && value <= INT_MAX) {
        values.emplace(std::move(key), static_cast<int>(value));
        continue;
      }
    } else if (type == TYPE_FLOAT && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) &&
               FitsFloat(sqlite3_column_double(row, 2))) {
      values.emplace(std::move(key), static_cast<float>(sqlite3_column_double(row, 2)));
      continue;
    } else if (type == TYPE_FLOAT && storage == SQLITE_NULL) {
      // SQLite stores a NaN as NULL.
      values.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());
      continue;
    } else if (type == TYPE_STRING && storage == SQLITE_TEXT) {
      std::string text = ColumnText(row, 2);
      if (!utf8::IsValid(text)) {
        Log::Warning("The settings file ", file.string(), " has text that is not UTF-8 under key \"", key,
                     "\"; its unreadable bytes are replaced");
        text = utf8::Repaired(text);
      }
      values.emplace(std::move(key), std::move(text));
      continue;
    }
    // One odd row (written by hand, or by a later version) should not cost every other setting;
    // it stays in the file untouched until that key is set again.
    Log::Warning("The settings file ", file.string(), " has an unreadable value for key \"", key, "\"; it is ignored");
  }
  return rc;
}

void SettingsStore::Close() {
  _db.reset();
  _readOnly = false;
  _lowOnSpace = false;
  _changedWithoutFile = false;
  _file.clear();
  _values.clear();
  _pending.clear();
  _clearAll = false;
}

bool SettingsStore::IsOpen() const { return _db != nullptr; }

const SettingsStore::Value* SettingsStore::Find(const std::string& key) const {
  const auto it = _values.find(key);
  return it == _values.end() ? nullptr : &it->second;
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
  const Value* value = Find(key);
  const int* found = value ? std::get_if<int>(value) : nullptr;
  return found ? *found : defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
  const Value* value = Find(key);
  if (!value) return defaultValue;
  // A number written as a whole ("MouseSensivity": 2 from a seed or an older store) is still that number.
  if (const int* whole = std::get_if<int>(value)) return static_cast<float>(*whole);
  const float* found = std::get_if<float>(value);
  return found ? *found : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  const Value* value = Find(key);
  const std::string* found = value ? std::get_if<std::string>(value) : nullptr;
  return found ? *found : defaultValue;
}

void SettingsStore::Set(const std::string& key, Value value) {
  // Writing back what is already there changes nothing to save (a read-only run that only reads
  // its progress loses nothing).
  const Value* current = Find(key);
  if (current && SameValue(*current, value)) return;
  NoteChange();
  if (_db) _pending.insert_or_assign(key, value);
  _values.insert_or_assign(key, std::move(value));
}

void SettingsStore::SetInt(const std::string& key, int value) { Set(key, value); }
void SettingsStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void SettingsStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool SettingsStore::HasKey(const std::string& key) const { return _values.count(key) > 0; }

void SettingsStore::DeleteKey(const std::string& key) {
  _values.erase(key);
  // Kept even for a key not in memory: it may be an unreadable row of the file.
  NoteChange();
  if (_db) _pending.insert_or_assign(key, std::nullopt);
}

void SettingsStore::DeleteAll() {
  _values.clear();
  _pending.clear();
  NoteChange();
  if (_db) _clearAll = true;
}

SettingsStore::Batch::Batch(SettingsStore& store) : _store(store) { ++_store._batchDepth; }

SettingsStore::Batch::~Batch() {
  if (--_store._batchDepth > 0 || !std::exchange(_store._saveHeld, false)) return;
  _store.Save();
}

bool SettingsStore::Save() {
  if (_batchDepth > 0) {
    _saveHeld = true;
    return true;
  }
  if (!_db || !HasUnsavedChanges()) return true;
  if (_readOnly) return false;
  std::string error;
  if (Write(error)) return true;
  Log::Error("Cannot save the settings to ", _file.string(), " (", error, "); the changes are kept for the next save");
  return false;
}

void SettingsStore::NoteChange() {
  if (!_db && !_file.empty()) _changedWithoutFile = true;
}

bool SettingsStore::SaveBeforeExit(std::chrono::milliseconds patience) {
  if (_changedWithoutFile) {
    Log::Error("No settings file could be opened at ", _file.string(), "; the changes of this run are lost");
    return false;
  }
  if (!_db || !HasUnsavedChanges()) return true;
  if (_readOnly) {
    Log::Error("The settings file ", _file.string(),
               " could not be written in this run; the changes since the start are lost");
    return false;
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + patience;
  std::string error;
  for (int attempt = 1; !Write(error); ++attempt) {
    const Clock::time_point now = Clock::now();
    if (now >= deadline) {
      Log::Error("Cannot save the settings to ", _file.string(), " (", error, ") after ", attempt,
                 " tries; the changes since the last save are lost");
      return false;
    }
    if (attempt == 1)
      Log::Warning("Cannot save the settings to ", _file.string(), " (", error, "); trying again for up to ",
                   patience.count(), " ms");
    std::this_thread::sleep_for(std::min<Clock::duration>(EXIT_RETRY_PAUSE, deadline - now));
  }
  return true;
}

bool SettingsStore::Write(std::string& error) {
  int systemErrno = 0;
  int rc = WriteOnce(error, systemErrno);
  if (rc != SQLITE_OK && MeansNoSpace(rc, systemErrno)) {
    // The log keeps the space of every save since its last checkpoint, and of the save that just
    // failed: folding it into the store and cutting it to nothing often makes room for this save.
    _lowOnSpace = true;
    if (CutLog()) rc = WriteOnce(error, systemErrno);
  }
  if (rc != SQLITE_OK) return false;
  _pending.clear();
  _clearAll = false;
  // Near the end of the disk (or of a quota, or a file size limit, which only a failed save shows)
  // the log never keeps more than the save just made, so that the space a save needs stays small.
  if (_lowOnSpace || RoomOnDisk(_file) < LOW_ROOM_BYTES) CutLog();
  if (_onCommitted) _onCommitted();
  return true;
}

bool SettingsStore::CutLog() {
  return sqlite3_wal_checkpoint_v2(_db->connection.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) ==
         SQLITE_OK;
}

int SettingsStore::WriteOnce(std::string& error, int& systemErrno) {
  int rc = _db->begin.Run();
  const char* step = "begin";
  if (rc == SQLITE_OK && _clearAll) {
    rc = _db->clear.Run();
    step = "clear";
  }
  for (auto it = _pending.begin(); rc == SQLITE_OK && it != _pending.end(); ++it) {
    const auto& [key, value] = *it;
    if (!value) {
      BindText(_db->remove.Get(), 1, key);
      rc = _db->remove.Run();
      step = "delete";
      continue;
    }
    sqlite3_stmt* upsert = _db->upsert.Get();
    BindText(upsert, 1, key);
    if (const int* i = std::get_if<int>(&*value)) {
      sqlite3_bind_int(upsert, 2, TYPE_INT);
      sqlite3_bind_int(upsert, 3, *i);
    } else if (const float* f = std::get_if<float>(&*value)) {
      sqlite3_bind_int(upsert, 2, TYPE_FLOAT);
      sqlite3_bind_double(upsert, 3, *f);
    } else {
      sqlite3_bind_int(upsert, 2, TYPE_STRING);
      BindText(upsert, 3, std::get<std::string>(*value));
    }
    rc = _db->upsert.Run();
    step = "write";
  }
  if (rc == SQLITE_OK) {
    rc = _db->commit.Run();
    step = "commit";
  }
  if (rc != SQLITE_OK) {
    error = std::string(step) + ": " + _db->Error();
    systemErrno = sqlite3_system_errno(_db->connection.db);
    if (!sqlite3_get_autocommit(_db->connection.db)) _db->rollback.Run();
  }
  return rc;
}

std::vector<SettingsStore::Entry> SettingsStore::Entries() const { return EntriesOf(_values); }

std::vector<SettingsStore::Entry> SettingsStore::CommittedEntries() const {
  if (!_db || !HasUnsavedChanges()) return Entries();
  std::map<std::string, Value> committed;
  Statement select;
  int rc = select.Prepare(_db->connection.db, "SELECT key, type, value FROM settings");
  if (rc == SQLITE_OK) rc = Database::ReadRows(_file, select.Get(), committed);
  if (rc == SQLITE_DONE) return EntriesOf(committed);
  Log::Warning("Cannot read back what is saved in ", _file.string(), " (", _db->Error(),
               "); the values of this run are shown instead");
  return Entries();
}

std::vector<SettingsStore::Entry> SettingsStore::EntriesOf(const std::map<std::string, Value>& values) {
  std::vector<Entry> entries;
  entries.reserve(values.size());
  for (const auto& [key, value] : values) {
    Entry entry{key, Type::Int, 0, 0.0f, {}};
    if (const int* i = std::get_if<int>(&value)) {
      entry.intValue = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      entry.type = Type::Float;
      entry.floatValue = *f;
    } else {
      entry.type = Type::String;
      entry.stringValue = std::get<std::string>(value);
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<std::string> SettingsStore::KeysStartingWith(const std::string& prefix) const {
  std::vector<std::string> keys;
  for (auto it = _values.lower_bound(prefix); it != _values.end() && it->first.starts_with(prefix); ++it)
    keys.push_back(it->first);
  return keys;
}

SettingsStore& SettingsStore::Main() {
  static SettingsStore store;
  return store;
}

}  // namespace engine
