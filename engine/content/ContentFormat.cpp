#include "engine/content/ContentFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "engine/content/ContentJsonReader.h"
#include "engine/core/ContentSource.h"

namespace engine {

bool ParseContentText(std::string_view text, Value& out, std::string& error) {
  return ContentJsonReader(text).Read(out, error);
}

namespace {

// The arena's first block, from the text's length: the scenes and templates build 1.9
// to 2.2 bytes of lists and objects for each byte of their (indented) text, so a block
// of 2.5 holds a whole document; a second one, twice as large, would stay mostly empty.
constexpr std::size_t ARENA_BYTES_PER_TEN_TEXT_BYTES = 25;
constexpr std::size_t MIN_ARENA_BYTES = 1024;
constexpr std::size_t MAX_FIRST_ARENA_BYTES = std::size_t{16} << 20;  // 16 MiB; later blocks grow from there

// A parsed document freed in one go: the strings that keep their text on the heap are
// freed, then the arena with every list and object, without a walk over the values.
// That skips only destructors that would free nothing (inline strings, containers in
// the arena), so nothing leaks.
class ArenaDocument {
 public:
  explicit ArenaDocument(std::size_t textBytes)
      : _arena(std::clamp(textBytes * ARENA_BYTES_PER_TEN_TEXT_BYTES / 10, MIN_ARENA_BYTES, MAX_FIRST_ARENA_BYTES)),
        _root(new (_arena.Allocate(sizeof(Value), alignof(Value))) Value()) {}
  ~ArenaDocument() {
    for (std::string* text : _heapStrings) std::destroy_at(text);
  }
  ArenaDocument(const ArenaDocument&) = delete;
  ArenaDocument& operator=(const ArenaDocument&) = delete;

  bool Read(std::string_view text, std::string& error) {
    return ContentJsonReader(text, &_arena, &_heapStrings).Read(*_root, error);
  }
  const Value& Root() const { return *_root; }

 private:
  ValueArena _arena;
  Value* _root;  // in the arena
  std::vector<std::string*> _heapStrings;
};

}  // namespace

std::shared_ptr<const Value> ParseContentDocument(std::string_view text, std::string& error) {
  auto document = std::make_shared<ArenaDocument>(text.size());
  if (!document->Read(text, error)) return nullptr;
  return std::shared_ptr<const Value>(document, &document->Root());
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
