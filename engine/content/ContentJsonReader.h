// ContentJsonReader: reads JSON text straight into a Value in the order of the
// file, for content files and the other JSON the game takes in. Strict JSON
// (RFC 8259, UTF-8 checked, a leading byte-order mark skipped); refuses a repeated
// key, an integer beyond 64 bits, a number beyond a double and nesting deeper than
// MAX_JSON_DEPTH. Errors say where: "line 3, column 7: syntax error: ...", or
// "... in objects[2].components[0]" for what is well-formed but refused.
// The lists and objects it builds take their memory from the arena it is given
// (the heap without one), each in one allocation of its final size.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/JsonText.h"
#include "engine/core/Value.h"

namespace engine {

class ContentJsonReader {
 public:
  // `containers`, when given, must outlive the value read: an arena that a document owns.
  // With `heapStrings`, every string of the value that keeps its text on the heap (too long
  // to be held inline) is listed there: an arena's owner can free those and skip the rest.
  explicit ContentJsonReader(std::string_view text, ValueArena* containers = nullptr,
                             std::vector<std::string*>* heapStrings = nullptr)
      : _text(text),
        _containers(containers),
        _heapStrings(heapStrings),
        _scratchObjects(MAX_JSON_DEPTH),
        _scratchLists(MAX_JSON_DEPTH) {}

  // The whole text as one value; false with `error` set, `out` left null.
  bool Read(Value& out, std::string& error);

 private:
  // An open container: the item being read of a list, or the member of an object.
  struct Frame {
    bool list = false;
    std::size_t index = 0;
    std::string_view key;
  };

  bool ReadValue(Value& out);
  bool ReadObject(Value& out);
  bool ReadList(Value& out);
  bool ReadString(std::string& out);
  bool ReadNumber(Value& out);
  bool ReadWord(std::string_view word);
  bool ReadEscape(std::string& out);
  bool ReadHex4(unsigned& out);
  bool CopyUtf8(std::string& out);
  bool Open();
  void NoteHeapString(std::string& text);
  void NoteHeapStrings(ValueObject& members);
  void NoteHeapStrings(ValueList& items);
  void SkipSpace() {
    while (_at < _text.size()) {
      const char c = _text[_at];
      if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
      ++_at;
    }
  }
  bool AtEnd() const { return _at >= _text.size(); }
  char Peek() const { return AtEnd() ? '\0' : _text[_at]; }

  bool Syntax(const std::string& detail);  // at the current position
  bool Refuse(const std::string& what, bool inner);
  std::string Where(bool inner) const;

  std::string_view _text;
  ValueArena* _containers;
  std::vector<std::string*>* _heapStrings;
  std::size_t _unlistedHeapStrings = 0;  // read, not yet in the container they stay in
  std::size_t _at = 0;
  // The open containers, outermost first: a fixed stack, pushed and popped for every one.
  std::array<Frame, MAX_JSON_DEPTH> _open;
  std::size_t _depth = 0;
  // By depth, where a container's items gather while it is read (on the heap, reused):
  // each reaches its value in one allocation of the right size instead of regrowing.
  std::vector<ValueObject> _scratchObjects;
  std::vector<ValueList> _scratchLists;
  std::string _error;
};

}  // namespace engine
