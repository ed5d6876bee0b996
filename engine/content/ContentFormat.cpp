#include "engine/content/ContentFormat.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/content/ContentJsonReader.h"
#include "engine/core/ContentSource.h"

namespace engine {

bool ParseContentText(std::string_view text, Value& out, std::string& error) {
  return ContentJsonReader(text).Read(out, error);
}

bool ReadContentFile(const std::filesystem::path& path, std::string& text, std::string& error) {
  return ContentSource::Main().Read(path, FileKind::Content, text, error);
}

bool CheckTemplatePath(std::string_view path, std::string& error) {
  const auto refuse = [&](const char* why) {
    error = "template path '" + std::string(path) + "' " + why;
    return false;
  };
  if (path.empty()) return refuse("is empty");
  if (path.find('\\') != std::string_view::npos) return refuse("may not contain backslashes");
  if (path.front() == '/' || path.find(':') != std::string_view::npos) return refuse("must be relative");
  if (path.find('\0') != std::string_view::npos) return refuse("may not contain a null character");
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    const std::string_view part = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (part.empty()) return refuse("has an empty folder name");
    if (part == "..") return refuse("may not contain '..'");
    if (part == ".") return refuse("may not contain '.' folders");
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

}  // namespace engine
