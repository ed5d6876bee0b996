#include "engine/core/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>

namespace engine {
namespace {

constexpr std::size_t READ_PIECE_BYTES = 64 * 1024;
// Names tried for a temporary before giving up; each is new, so only a race with another
// writer of the same folder could take them all.
constexpr int TEMPORARY_ATTEMPTS = 16;

std::string SystemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// The words for a kind of file the game does not open.
std::string KindRefused(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISLNK(mode)) return "is not a regular file (a symbolic link)";
  if (S_ISFIFO(mode)) return "is not a regular file (a FIFO)";
  if (S_ISSOCK(mode)) return "is not a regular file (a socket)";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is not a regular file (a device)";
  return "is not a regular file";
}

// O_NOFOLLOW fails with ELOOP on a link; O_NONBLOCK keeps a FIFO from waiting for a writer, and the
// fstat that follows refuses it.
bool CheckOpened(int fd, std::string& error) {
  struct stat status {};
  if (fstat(fd, &status) != 0) {
    error = SystemError("cannot be examined");
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    error = KindRefused(status.st_mode);
    return false;
  }
  // Regular files never block; plain reads and writes are simpler to reason about.
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return true;
}

std::string OpenFailure(int failure) {
  if (failure == ENOENT) return "does not exist";
  if (failure == ELOOP) return KindRefused(S_IFLNK);
  if (failure == EISDIR) return KindRefused(S_IFDIR);
  return std::string("cannot be opened: ") + std::strerror(failure);
}

// The flags and fstat after the open still guard against a swap between the look and the open.
bool RefusedAtPath(const std::filesystem::path& path, std::string& error) {
  const std::optional<std::string> refused = DataFile::Refusal(path);
  if (refused) error = *refused;
  return refused.has_value();
}

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

bool Exists(const std::filesystem::path& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0;
}

}  // namespace

DataFile::~DataFile() {
  if (_fd >= 0) close(_fd);
}

DataFile::DataFile(DataFile&& other) noexcept : _fd(other._fd) { other._fd = -1; }

DataFile& DataFile::operator=(DataFile&& other) noexcept {
  if (this != &other) {
    if (_fd >= 0) close(_fd);
    _fd = other._fd;
    other._fd = -1;
  }
  return *this;
}

DataFile DataFile::OpenToRead(const std::filesystem::path& path, Links links, std::string& error) {
  if (links == Links::Refuse && RefusedAtPath(path, error)) return {};
  const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
  DataFile file(open(path.c_str(), flags));
  if (!file.IsOpen()) {
    error = OpenFailure(errno);
    return {};
  }
  if (!CheckOpened(file._fd, error)) return {};
  return file;
}

DataFile DataFile::OpenToAppend(const std::filesystem::path& path, std::string& error) {
  // Named before opening: a FIFO without a reader answers a writer's open with a bare ENXIO.
  if (RefusedAtPath(path, error)) return {};
  DataFile file(open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!file.IsOpen()) {
    error = OpenFailure(errno);
    return {};
  }
  if (!CheckOpened(file._fd, error)) return {};
  return file;
}

bool DataFile::ReadAll(std::size_t limit, std::string& out, std::string& error) {
  out.clear();
  const std::string tooLarge = "is larger than " + std::to_string(limit) + " bytes, the most it may hold";
  // A file already past the limit is refused before a byte of it is read.
  struct stat status {};
  if (fstat(_fd, &status) == 0 && static_cast<std::uintmax_t>(status.st_size) > limit) {
    error = tooLarge;
    return false;
  }
  // One piece past the limit tells a file at the limit from a larger one, even one growing as it is read.
  while (out.size() <= limit) {
    const std::size_t start = out.size();
    out.resize(start + READ_PIECE_BYTES);
    const ssize_t got = read(_fd, out.data() + start, READ_PIECE_BYTES);
    if (got < 0 && errno == EINTR) {
      out.resize(start);
      continue;
    }
    if (got < 0) {
      out.clear();
      error = SystemError("cannot be read");
      return false;
    }
    out.resize(start + static_cast<std::size_t>(got));
    if (got == 0) return true;
  }
  out.clear();
  error = tooLarge;
  return false;
}

bool DataFile::Write(std::string_view bytes, std::string& error) {
  while (!bytes.empty()) {
    const ssize_t written = write(_fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      error = SystemError("cannot be written");
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::optional<std::string> DataFile::Refusal(const std::filesystem::path& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return std::nullopt;
  if (S_ISREG(status.st_mode)) return std::nullopt;
  return KindRefused(status.st_mode);
}

bool DataFile::ReadWhole(const std::filesystem::path& path, std::size_t limit, std::string& out, std::string& error) {
  out.clear();
  DataFile file = OpenToRead(path, Links::Refuse, error);
  return file.IsOpen() && file.ReadAll(limit, out, error);
}

bool DataFile::Replace(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  // A folder in the way would take the file inside it; anything else there is replaced.
  struct stat status {};
  if (lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
    error = KindRefused(status.st_mode);
    return false;
  }
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temporary;
  DataFile file;
  for (int attempt = 0; attempt < TEMPORARY_ATTEMPTS && !file.IsOpen(); ++attempt) {
    temporary = path;
    temporary += ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    file = DataFile(open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!file.IsOpen() && errno != EEXIST) break;
  }
  if (!file.IsOpen()) {
    error = "its temporary " + temporary.filename().string() + " " + OpenFailure(errno);
    return false;
  }
  bool written = file.Write(bytes, error);
  if (written && fsync(file._fd) != 0) {
    error = SystemError("cannot be flushed to disk");
    written = false;
  }
  file = DataFile();
  // rename replaces a link at the target by the new file rather than writing where it points.
  if (written && rename(temporary.c_str(), path.c_str()) != 0) {
    error = SystemError("cannot be replaced");
    written = false;
  }
  if (!written) unlink(temporary.c_str());
  return written;
}

std::filesystem::path DataFile::SetAside(const std::filesystem::path& path, std::string& reason) {
  const std::string stamp = UtcStamp();
  for (int attempt = 1;; ++attempt) {
    std::filesystem::path aside = path;
    aside += ".refused-" + stamp + (attempt > 1 ? "-" + std::to_string(attempt) : "");
    if (Exists(aside)) continue;
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (!error) return aside;
    reason = "cannot rename it: " + error.message();
    return {};
  }
}

}  // namespace engine
