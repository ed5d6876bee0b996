#include "engine/platform/PackagedContent.h"

#include <SDL.h>

#include <algorithm>
#include <sstream>

namespace engine {
namespace {

std::string Megabytes(std::size_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MB"; }

// The whole file through SDL_RWops, within the kind's limit; FileReader's wording for the refusals.
template <class Buffer>
bool ReadThroughSdl(const std::filesystem::path& path, FileKind kind, Buffer& out, std::string& error) {
  out.clear();
  SDL_RWops* file = SDL_RWFromFile(path.string().c_str(), "rb");
  if (!file) {
    error = std::string("cannot be opened: ") + SDL_GetError();
    return false;
  }
  const Sint64 size = SDL_RWsize(file);
  const std::size_t limit = FileReader::Limit(kind);
  bool read = false;
  if (size < 0) {
    error = std::string("cannot be read: ") + SDL_GetError();
  } else if (static_cast<std::uint64_t>(size) > limit) {
    error =
        "is larger than " + Megabytes(limit) + ", the most " + std::string(FileReader::Describe(kind)) + " may hold";
  } else {
    out.resize(static_cast<std::size_t>(size));
    read = size == 0 || SDL_RWread(file, out.data(), 1, out.size()) == out.size();
    if (!read) {
      // A folder opens on some systems and reads nothing.
      error = std::string("cannot be read whole (is it a folder?): ") + SDL_GetError();
      out.clear();
    }
  }
  SDL_RWclose(file);
  return read;
}

}  // namespace

std::filesystem::path PackagedContent::PathOf(const std::filesystem::path& name) const {
  return name.is_absolute() || _root.empty() ? name : _root / name;
}

bool PackagedContent::Read(const std::filesystem::path& name, FileKind kind, std::string& out,
                           std::string& error) const {
  return ReadThroughSdl(PathOf(name), kind, out, error);
}

bool PackagedContent::Read(const std::filesystem::path& name, FileKind kind, std::vector<unsigned char>& out,
                           std::string& error) const {
  return ReadThroughSdl(PathOf(name), kind, out, error);
}

bool PackagedContent::Exists(const std::filesystem::path& name) const {
  SDL_RWops* file = SDL_RWFromFile(PathOf(name).string().c_str(), "rb");
  if (!file) return false;
  SDL_RWclose(file);
  return true;
}

const std::vector<std::string>& PackagedContent::Index() const {
  std::call_once(_indexRead, [this] {
    std::string text, ignored;
    if (!ReadThroughSdl(PathOf(INDEX_FILE), FileKind::Content, text, ignored)) return;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.rfind("./", 0) == 0) line.erase(0, 2);
      if (!line.empty()) _index.push_back(line);
    }
    std::sort(_index.begin(), _index.end());
  });
  return _index;
}

bool PackagedContent::List(const std::filesystem::path& folder, std::vector<std::string>& names) const {
  const std::vector<std::string>& index = Index();
  if (index.empty() || folder.is_absolute()) return ListFolder(PathOf(folder), names);
  names.clear();
  std::string prefix = folder.generic_string();
  while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
  if (!prefix.empty()) prefix += '/';
  for (const std::string& entry : index) {
    if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = entry.substr(prefix.size());
    names.push_back(rest.substr(0, rest.find('/')));  // a file, or the folder it is in
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return !names.empty();
}

std::string PackagedContent::Locate(const std::filesystem::path& name) const { return PathOf(name).generic_string(); }

}  // namespace engine
