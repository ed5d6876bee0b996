#include "engine/core/SettingsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The type column's codes are stored on disk: never renumber them.
constexpr int TYPE_INT = 0;
constexpr int TYPE_FLOAT = 1;
constexpr int TYPE_STRING = 2;
constexpr int SCHEMA_VERSION = 1;
// A save waits this long for another connection (a second game instance, a debugging shell).
constexpr int BUSY_TIMEOUT_MS = 1000;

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

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

// Companion files that belong to the database and must move with it: a write-ahead log or a hot
// rollback journal left next to a fresh file would be replayed into it.
constexpr const char* COMPANIONS[] = {"-wal", "-journal"};

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// Moves the file and its companions to an unused "<name>.damaged-<time>[-n]" name; returns the new
// name of the main file, or an empty path (with the reason) when it could not be moved.
std::filesystem::path SetAside(const std::filesystem::path& file, std::string& reason) {
  const std::string stamp = UtcStamp();
  std::filesystem::path aside;
  for (int attempt = 1;; ++attempt) {
    aside = WithSuffix(file, ".damaged-" + stamp + (attempt > 1 ? "-" + std::to_string(attempt) : ""));
    bool taken = Exists(aside);
    for (const char* companion : COMPANIONS) taken = taken || Exists(WithSuffix(aside, companion));
    if (!taken) break;
  }

  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> moved;
  auto undo = [&] {
    std::error_code ignored;
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) std::filesystem::rename(it->second, it->first, ignored);
  };
  for (const char* companion : COMPANIONS) {
    const std::filesystem::path from = WithSuffix(file, companion);
    if (!Exists(from)) continue;
    std::error_code error;
    std::filesystem::rename(from, WithSuffix(aside, companion), error);
    if (error) {
      reason = "cannot rename " + from.string() + ": " + error.message();
      undo();
      return {};
    }
    moved.emplace_back(from, WithSuffix(aside, companion));
  }
  std::error_code error;
  std::filesystem::rename(file, aside, error);
  if (error) {
    reason = "cannot rename it: " + error.message();
    undo();
    return {};
  }
  // The shared-memory index holds no data and is rebuilt from the log.
  std::filesystem::remove(WithSuffix(file, "-shm"), error);
  return aside;
}

enum class OpenResult { Ok, Damaged, Unusable };

struct Opened {
  OpenResult result = OpenResult::Unusable;
  std::string reason;
};

// Codes that say the bytes on disk are not a store we can use, as opposed to a file we cannot reach
// right now (locked, no permission, disk full), which must never be moved aside.
bool MeansDamaged(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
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
  static Opened Open(const std::filesystem::path& file, std::unique_ptr<Database>& out,
                     std::map<std::string, Value>& values);

  std::string Error() const {
    return std::string(sqlite3_errmsg(connection.db)) + " (code " +
           std::to_string(sqlite3_extended_errcode(connection.db)) + ")";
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

  Opened opened = Database::Open(file, _db, _values);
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
    opened = Database::Open(file, _db, _values);
  }
  if (opened.result != OpenResult::Ok) {
    Log::Error("Cannot open the settings file ", file.string(), ": ", opened.reason,
               "; settings are kept in memory only");
    return false;
  }
  return true;
}

Opened SettingsStore::Database::Open(const std::filesystem::path& file, std::unique_ptr<Database>& out,
                                     std::map<std::string, Value>& values) {
  out.reset();
  values.clear();
  auto db = std::make_unique<Database>();
  auto fail = [&](int rc, const std::string& what) {
    Opened opened;
    opened.result = MeansDamaged(rc) ? OpenResult::Damaged : OpenResult::Unusable;
    opened.reason = what + ": " + db->Error();
    values.clear();
    return opened;
  };

  int rc = sqlite3_open_v2(file.c_str(), &db->connection.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "open");
  sqlite3* const handle = db->connection.db;
  sqlite3_extended_result_codes(handle, 1);
  // Closing would otherwise fold a damaged file's log into it before it is set aside.
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(handle, BUSY_TIMEOUT_MS);
  if (sqlite3_db_readonly(handle, "main") == 1) return {OpenResult::Unusable, "the file is read-only"};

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
  auto prepareAll = [&] {
    int result = SQLITE_OK;
    for (const auto& [statement, sql] : statements)
      if (result == SQLITE_OK) result = statement->Prepare(handle, sql);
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

  {
    Statement wal;
    rc = wal.Prepare(handle, "PRAGMA journal_mode=WAL");
    if (rc == SQLITE_OK) rc = sqlite3_step(wal.Get());
    if (rc != SQLITE_ROW) return fail(rc, "journal mode");
    // Some file systems cannot share memory between processes; the default journal still keeps
    // each save whole, only slower.
    if (ColumnText(wal.Get(), 0) != "wal")
      Log::Warning("The settings file ", file.string(), " cannot use a write-ahead log; using ",
                   ColumnText(wal.Get(), 0));
  }
  rc = sqlite3_exec(handle, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "synchronous mode");

  if (!hasTable) {
    // The version marks the file for later migrations; nothing reads it yet.
    const std::string sql = std::string(CREATE_TABLE) + "; PRAGMA user_version=" + std::to_string(SCHEMA_VERSION);
    rc = sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = prepareAll();
    if (rc != SQLITE_OK) return fail(rc, "create table");
  }

  sqlite3_stmt* row = select.Get();
  while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
    std::string key = ColumnText(row, 0);
    const int type = sqlite3_column_int(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    if (type == TYPE_INT && storage == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(row, 2);
      if (value >= INT_MIN && value <= INT_MAX) {
        values.emplace(std::move(key), static_cast<int>(value));
        continue;
      }
    } else if (type == TYPE_FLOAT && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
      values.emplace(std::move(key), static_cast<float>(sqlite3_column_double(row, 2)));
      continue;
    } else if (type == TYPE_FLOAT && storage == SQLITE_NULL) {
      // SQLite stores a NaN as NULL.
      values.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());
      continue;
    } else if (type == TYPE_STRING && storage == SQLITE_TEXT) {
      values.emplace(std::move(key), ColumnText(row, 2));
      continue;
    }
    // One odd row (written by hand, or by a later version) should not cost every other setting;
    // it stays in the file untouched until that key is set again.
    Log::Warning("The settings file ", file.string(), " has an unreadable value for key \"", key, "\"; it is ignored");
  }
  if (rc != SQLITE_DONE) return fail(rc, "read");

  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  out = std::move(db);
  return {OpenResult::Ok, {}};
}

void SettingsStore::Close() {
  _db.reset();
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
  if (_db) _pending.insert_or_assign(key, std::nullopt);
}

void SettingsStore::DeleteAll() {
  _values.clear();
  _pending.clear();
  if (_db) _clearAll = true;
}

bool SettingsStore::Save() {
  if (!_db) return true;
  if (!HasUnsavedChanges()) return true;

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
    const std::string error = _db->Error();
    if (!sqlite3_get_autocommit(_db->connection.db)) _db->rollback.Run();
    Log::Error("Cannot save the settings to ", _file.string(), " (", step, ": ", error,
               "); the changes are kept for the next save");
    return false;
  }
  _pending.clear();
  _clearAll = false;
  return true;
}

std::vector<SettingsStore::Entry> SettingsStore::Entries() const {
  std::vector<Entry> entries;
  entries.reserve(_values.size());
  for (const auto& [key, value] : _values) {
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

SettingsStore& SettingsStore::Main() {
  static SettingsStore store;
  return store;
}

}  // namespace engine
