#include "engine/core/StoreFiles.h"

#include <chrono>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/core/WalCheck.h"

namespace engine::store_files {
namespace {

// Sixteen characters with no colon or space. It is precise to the second, so two calls can give
// the same text, and DamagedName has to number its attempts.
std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Companion files that belong to the database and must move with it: a write-ahead log or a hot
// rollback journal left next to a fresh file would be replayed into it.
constexpr const char* COMPANIONS[] = {"-wal", "-journal"};

// Looks at the link itself, so a symlink whose target is gone still counts as taken. A status that
// cannot be read counts as absent.
bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// An unused "<name>.damaged-<time>[-n]" name, free for the file and its companions.
std::filesystem::path DamagedName(const std::filesystem::path& file) {
  const std::string stamp = UtcStamp();
  for (int attempt = 1;; ++attempt) {
    // The first attempt has no number; the next ones end in "-2", "-3" and so on.
    std::filesystem::path aside =
        WithSuffix(file, ".damaged-" + stamp + (attempt > 1 ? "-" + std::to_string(attempt) : ""));
    bool taken = Exists(aside);
    // The companion names must be free too, because a rename replaces a file already there on
    // POSIX systems.
    for (const char* companion : COMPANIONS) taken = taken || Exists(WithSuffix(aside, companion));
    if (!taken) return aside;
  }
}

// The log is cut back to 64 KB after a checkpoint; one far larger is checked no further than this,
// and SQLite reads it as usual.
constexpr std::size_t LOG_CHECK_LIMIT_BYTES = 16 << 20;

}  // namespace

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
  std::filesystem::path result = file;
  // Appends to the name itself, where operator/ would start a new path component: "a.db" with
  // "-wal" gives "a.db-wal".
  result += suffix;
  return result;
}

std::uintmax_t FileBytes(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(file, error);
  return error ? 0 : bytes;
}

std::uintmax_t RoomOnDisk(const std::filesystem::path& file) {
  std::error_code error;
  // A bare file name has an empty parent path, which cannot be queried, so the current folder
  // stands in for it.
  const std::filesystem::space_info space =
      std::filesystem::space(file.parent_path().empty() ? "." : file.parent_path(), error);
  return error ? std::numeric_limits<std::uintmax_t>::max() : space.available;
}

std::filesystem::path SetAside(const std::filesystem::path& file, std::string& reason) {
  const std::filesystem::path aside = DamagedName(file);

  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> moved;
  // Puts the companions back in reverse order, as far as possible: a failure here is ignored, and
  // the caller still gets the first error as the reason.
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
  // The main file goes last. If it is missing or cannot be renamed, the companions return to it,
  // so store and log are not left under different names.
  std::filesystem::rename(file, aside, error);
  if (error) {
    reason = "cannot rename it: " + error.message();
    undo();
    return {};
  }
  // The shared-memory index holds no data and is rebuilt from the log.
  std::filesystem::remove(WithSuffix(file, "-shm"), error);
  // The result of removing the index is not looked at, since the store has already been moved.
  return aside;
}

bool KeepDamagedLog(const std::filesystem::path& file, std::string& reason) {
  const std::filesystem::path log = WithSuffix(file, "-wal");
  std::string bytes, readError;
  if (!Exists(log)) return true;
  if (!DataFile::ReadWhole(log, LOG_CHECK_LIMIT_BYTES, bytes, readError)) {
    Log::Warning("The log beside the settings file ", file.string(), " ", readError, "; it is not checked for damage");
    return true;
  }
  const std::optional<std::string> damage = FindWalDamage(bytes);
  if (!damage) return true;
  // A second game writing the log while it was read can look the same; damage reads the same twice.
  std::string again;
  if (!DataFile::ReadWhole(log, LOG_CHECK_LIMIT_BYTES, again, readError) || again != bytes) return true;

  const std::filesystem::path aside = DamagedName(file);
  std::error_code error;
  if (Exists(file)) std::filesystem::copy_file(file, aside, error);
  std::string writeError;
  if (error || !DataFile::Replace(WithSuffix(aside, "-wal"), bytes, writeError)) {
    reason = "its log is damaged (" + *damage + ") and cannot be copied to " + aside.string() + ": " +
             (error ? error.message() : writeError);
    std::filesystem::remove(aside, error);
    std::filesystem::remove(WithSuffix(aside, "-wal"), error);
    return false;
  }
  Log::Error("The settings file ", file.string(), " has a damaged log (", *damage,
             "); the store and its log were copied to ", aside.string(),
             ", and the saves after the damage are not in the store");
  return true;
}

}  // namespace engine::store_files
