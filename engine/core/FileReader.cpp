/*
 * Loads a whole file into a string or byte vector, with a size limit chosen by the kind of file.
 * Both Read overloads go through ReadInto, which checks the path, reads in chunks and then tests
 * the size. On failure the buffer is left empty and the error holds a phrase that follows a
 * subject, such as "is a folder, not a file".
 */
#include "engine/core/FileReader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {
namespace {

constexpr std::size_t MB = 1024 * 1024;

// Whole division loses nothing here, because the limits passed in are full megabytes.
std::string Megabytes(std::size_t bytes) { return std::to_string(bytes / MB) + " MB"; }

// Checks what the path is before opening it: opening a folder "works" on Linux,
// and a device like /dev/zero never ends.
bool CheckRegular(const std::filesystem::path& path, std::string& error) {
  std::error_code failure;
  const std::filesystem::file_status status = std::filesystem::status(path, failure);
  // Tested before `failure`, since a missing path can set that code too and would then get the
  // vaguer message.
  if (status.type() == std::filesystem::file_type::not_found) {
    error = "does not exist";
    return false;
  }
  if (failure) {
    error = "cannot be read: " + failure.message();
    return false;
  }
  if (status.type() == std::filesystem::file_type::directory) {
    error = "is a folder, not a file";
    return false;
  }
  if (status.type() != std::filesystem::file_type::regular) {
    error = "is not a regular file";
    return false;
  }
  return true;
}

template <class Buffer>
bool ReadInto(const std::filesystem::path& path, FileKind kind, Buffer& out, std::string& error) {
  // Cleared first, so old contents don't survive an early return.
  out.clear();
  if (!CheckRegular(path, error)) return false;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) {
    error = std::string("cannot be read: ") + std::strerror(errno);
    return false;
  }
  // Read in chunks up to one byte past the limit: the size on disk may change while we read.
  const std::size_t limit = FileReader::Limit(kind);
  constexpr std::size_t CHUNK = 64 * 1024;
  // The comparison includes equality so that a file of exactly the limit gets one more read. At 1
  // MB, 16 chunks fill the limit, and the 17th returns 0 bytes if the file ends there, or pushes
  // the size over.
  while (out.size() <= limit) {
    const std::size_t start = out.size();
    out.resize(start + CHUNK);
    const std::size_t got = std::fread(out.data() + start, 1, CHUNK, file.get());
    out.resize(start + got);
    // A short read means end of file or an error; ferror below tells them apart.
    if (got < CHUNK) break;
  }
  if (std::ferror(file.get())) {
    out.clear();
    error = std::string("cannot be read: ") + std::strerror(errno);
    return false;
  }
  if (out.size() > limit) {
    out.clear();
    error =
        "is larger than " + Megabytes(limit) + ", the most " + std::string(FileReader::Describe(kind)) + " may hold";
    return false;
  }
  return true;
}

}  // namespace

std::size_t FileReader::Limit(FileKind kind) {
  switch (kind) {
    case FileKind::Content:
      return 16 * MB;
    case FileKind::InputScript:
      return 8 * MB;
    case FileKind::Prefs:
      return 1 * MB;
    case FileKind::RemoteConfig:
      return 1 * MB;
    case FileKind::LanguageTable:
      return 4 * MB;
    case FileKind::Font:
      return 32 * MB;
    case FileKind::Image:
      return 32 * MB;
    case FileKind::Sound:
      return 64 * MB;
  }
  // Reached only by a value outside the enumerators; with a limit of 0, only an empty file passes.
  return 0;
}

std::string_view FileReader::Describe(FileKind kind) {
  switch (kind) {
    case FileKind::Content:
      return "a content file";
    case FileKind::InputScript:
      return "an input script";
    case FileKind::Prefs:
      return "a prefs file";
    case FileKind::RemoteConfig:
      return "a remote configuration";
    case FileKind::LanguageTable:
      return "a language table";
    case FileKind::Font:
      return "a font";
    case FileKind::Image:
      return "an image";
    case FileKind::Sound:
      return "a sound";
  }
  return "a file";
}

bool FileReader::Read(const std::filesystem::path& path, FileKind kind, std::string& out, std::string& error) {
  return ReadInto(path, kind, out, error);
}

bool FileReader::Read(const std::filesystem::path& path, FileKind kind, std::vector<unsigned char>& out,
                      std::string& error) {
  return ReadInto(path, kind, out, error);
}

}  // namespace engine
