// The one way the game reads a file it did not write this run: only regular
// files, each kind with a size limit, so a folder, a device or a runaway file
// gets a clear refusal instead of an exception or an endless read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DataFile.h"

namespace engine {

enum class FileKind { Content, InputScript, Prefs, RemoteConfig, LanguageTable, Font, Image, Sound };

class FileReader {
 public:
  // Bytes a file of this kind may hold; larger files are refused whole.
  static std::size_t Limit(FileKind kind);
  // "an input script", for messages.
  static std::string_view Describe(FileKind kind);

  // The whole file, or false with `error` saying why it was refused, without the
  // path ("is a folder, not a file"); callers name the file in their own message.
  // Shipped content may be linked into place; a file of the data folder is read with Links::Refuse.
  static bool Read(const std::filesystem::path& path, FileKind kind, std::string& out, std::string& error,
                   DataFile::Links links = DataFile::Links::Follow);
  static bool Read(const std::filesystem::path& path, FileKind kind, std::vector<unsigned char>& out,
                   std::string& error, DataFile::Links links = DataFile::Links::Follow);
};

}  // namespace engine
