/*
 * Keeps damaged SQLite files under a timestamped name instead of letting them be overwritten.
 * SetAside renames the store and its companions as one group and puts back what it moved when a
 * rename fails, while KeepDamagedLog leaves the originals where they are and only makes copies.
 * Both take their target from DamagedName and report failure through a reason text. The remaining
 * functions build companion names and answer questions about size and free room.
 */
#include "engine/core/StoreFiles.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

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

bool ReadWhole(const std::filesystem::path& file, std::string& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteWhole(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a full disk may show only here; the state is therefore checked
  // after it. A failed open also ends up as false.
  out.close();
  return !out.fail();
}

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
  std::string bytes;
  // True means there is nothing to hold the caller up, which includes a log that is missing or
  // cannot be read.
  if (!Exists(log) || !ReadWhole(log, bytes)) return true;
  const std::optional<std::string> damage = FindWalDamage(bytes);
  if (!damage) return true;
  // A second game writing the log while it was read can look the same; damage reads the same twice.
  std::string again;
  if (!ReadWhole(log, again) || again != bytes) return true;

  const std::filesystem::path aside = DamagedName(file);
  std::error_code error;
  // A log can exist without its store file; then the log alone is copied.
  if (Exists(file)) std::filesystem::copy_file(file, aside, error);
  // Writes the bytes that were checked rather than copying the log again, so the copy matches the
  // reported damage.
  if (error || !WriteWhole(WithSuffix(aside, "-wal"), bytes)) {
    // The reason is built before the removals below, which overwrite the error code. They clear
    // away a half-made copy.
    reason = "its log is damaged (" + *damage + ") and cannot be copied to " + aside.string() +
             (error ? ": " + error.message() : "");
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
