#include "engine/core/FileReader.h"

#include <type_traits>
#include <utility>

#include "engine/core/DataFile.h"

namespace engine {
namespace {

constexpr std::size_t MB = 1024 * 1024;

// Whole division loses nothing here, because the limits passed in are full megabytes.
std::string Megabytes(std::size_t bytes) { return std::to_string(bytes / MB) + " MB"; }

template <class Buffer>
bool ReadInto(const std::filesystem::path& path, FileKind kind, Buffer& out, std::string& error,
              DataFile::Links links) {
  out.clear();
  DataFile file = DataFile::OpenToRead(path, links, error);
  if (!file.IsOpen()) return false;
  const std::size_t limit = FileReader::Limit(kind);
  std::string bytes;
  if (!file.ReadAll(limit, bytes, error)) {
    if (error.rfind("is larger", 0) == 0)
      error =
          "is larger than " + Megabytes(limit) + ", the most " + std::string(FileReader::Describe(kind)) + " may hold";
    return false;
  }
  if constexpr (std::is_same_v<Buffer, std::string>)
    out = std::move(bytes);
  else
    out.assign(bytes.begin(), bytes.end());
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

bool FileReader::Read(const std::filesystem::path& path, FileKind kind, std::string& out, std::string& error,
                      DataFile::Links links) {
  return ReadInto(path, kind, out, error, links);
}

bool FileReader::Read(const std::filesystem::path& path, FileKind kind, std::vector<unsigned char>& out,
                      std::string& error, DataFile::Links links) {
  return ReadInto(path, kind, out, error, links);
}

}  // namespace engine
