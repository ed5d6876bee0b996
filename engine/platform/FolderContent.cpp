#include "engine/platform/FolderContent.h"

#include <system_error>

namespace engine {

// An absolute name replaces the root when joined, which is what a fixture outside the content wants.
bool FolderContent::Read(const std::filesystem::path& name, FileKind kind, std::string& out, std::string& error) const {
  return FileReader::Read(_root / name, kind, out, error);
}

bool FolderContent::Read(const std::filesystem::path& name, FileKind kind, std::vector<unsigned char>& out,
                         std::string& error) const {
  return FileReader::Read(_root / name, kind, out, error);
}

bool FolderContent::Exists(const std::filesystem::path& name) const {
  std::error_code ignored;
  return std::filesystem::exists(_root / name, ignored);
}

bool FolderContent::List(const std::filesystem::path& folder, std::vector<std::string>& names) const {
  return ListFolder(_root / folder, names);
}

std::string FolderContent::Locate(const std::filesystem::path& name) const { return (_root / name).string(); }

}  // namespace engine
