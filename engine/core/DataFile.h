// The one way the game opens a file of its data folder: only regular files, never
// waiting on a FIFO or a device, never writing through a symbolic link, reads with a
// size cap, and whole-file writes through a temporary made exclusively beside the
// target. What it refuses it says in words ("is a FIFO"); callers name the file.
// Relies on POSIX open/fstat only.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFile {
 public:
  enum class Links { Follow, Refuse };

  DataFile() = default;
  ~DataFile();
  DataFile(DataFile&& other) noexcept;
  DataFile& operator=(DataFile&& other) noexcept;
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  // A regular file opened for reading; a closed DataFile and the reason otherwise. Content the
  // game ships may be linked; the data folder's files are read with Links::Refuse.
  static DataFile OpenToRead(const std::filesystem::path& path, Links links, std::string& error);
  // A regular file opened for appending, created when missing, never through a link.
  static DataFile OpenToAppend(const std::filesystem::path& path, std::string& error);

  bool IsOpen() const { return _fd >= 0; }
  // Everything left to read, in pieces, refusing more than `limit` bytes.
  bool ReadAll(std::size_t limit, std::string& out, std::string& error);
  bool Write(std::string_view bytes, std::string& error);

  // Why the game will not open what stands at the path (a link, a folder, a FIFO...), or
  // nothing for a regular file or no file at all. Looks at the path itself, not a link's target.
  static std::optional<std::string> Refusal(const std::filesystem::path& path);
  // The whole of a data-folder file, or false with the reason ("does not exist" among them).
  static bool ReadWhole(const std::filesystem::path& path, std::size_t limit, std::string& out, std::string& error);
  // Replaces the file whole: the bytes go to a new temporary beside it, created exclusively (so
  // nothing already there, a link least of all, is written through), then renamed over it, so a
  // crash leaves the old file or the new one and a link at the target is replaced, not followed.
  static bool Replace(const std::filesystem::path& path, std::string_view bytes, std::string& error);
  // Renames what stands at the path to "<name>.refused-<UTC time>" so that a fresh file can take its
  // place and nothing in it is lost; the new name, or an empty path with the reason.
  static std::filesystem::path SetAside(const std::filesystem::path& path, std::string& reason);

 private:
  explicit DataFile(int fd) : _fd(fd) {}
  int _fd = -1;
};

}  // namespace engine
