#include "engine/content/ContentJsonReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <system_error>

#include "engine/core/JsonText.h"

namespace engine {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What a string holds without a heap allocation of its own.
const std::size_t INLINE_CAPACITY = std::string().capacity();

// The bytes that end a plain run in a string: the quote, the backslash, control
// characters and every non-ASCII byte. One load a byte instead of four compares.
struct StopBytes {
  bool stop[256] = {};
  constexpr StopBytes() {
    for (int c = 0; c < 256; ++c) stop[c] = c == '"' || c == '\\' || c < 0x20 || c >= 0x80;
  }
};
constexpr StopBytes STOP_BYTES;

void AppendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

bool ContentJsonReader::Read(Value& out, std::string& error) {
  out = Value();
  if (_text.substr(0, 3) == "\xEF\xBB\xBF") _at = 3;
  SkipSpace();
  bool read = ReadValue(out);
  if (read) {
    SkipSpace();
    if (!AtEnd()) read = Syntax("unexpected text after the value");
  }
  if (read) {
    if (out.IsString()) NoteHeapString(std::get<std::string>(out.data));
    return true;
  }
  error = _error;
  out = Value();
  if (_heapStrings) _heapStrings->clear();  // freed with the value
  return false;
}

// Strings are listed once they reach the container they stay in: before, they move.
// Containers whose strings are all inline (most) are not looked through.
void ContentJsonReader::NoteHeapString(std::string& text) {
  if (!_heapStrings || text.capacity() <= INLINE_CAPACITY) return;
  _heapStrings->push_back(&text);
  --_unlistedHeapStrings;
}

void ContentJsonReader::NoteHeapStrings(ValueObject& members) {
  if (!_heapStrings || _unlistedHeapStrings == 0) return;
  for (ValueMember& member : members) {
    NoteHeapString(member.key);
    if (member.value.IsString()) NoteHeapString(std::get<std::string>(member.value.data));
  }
}

void ContentJsonReader::NoteHeapStrings(ValueList& items) {
  if (!_heapStrings || _unlistedHeapStrings == 0) return;
  for (Value& item : items)
    if (item.IsString()) NoteHeapString(std::get<std::string>(item.data));
}

bool ContentJsonReader::ReadValue(Value& out) {
  switch (Peek()) {
    case '{':
      return ReadObject(out);
    case '[':
      return ReadList(out);
    case '"':
      return ReadString(out.data.emplace<std::string>());
    case 't':
      out.data = true;
      return ReadWord("true");
    case 'f':
      out.data = false;
      return ReadWord("false");
    case 'n':
      out.data = std::monostate{};
      return ReadWord("null");
    default:
      if (Peek() == '-' || IsDigit(Peek())) return ReadNumber(out);
      return Syntax(AtEnd() ? "unexpected end of the text; expected a value" : "expected a value");
  }
}

bool ContentJsonReader::ReadWord(std::string_view word) {
  if (_text.substr(_at, word.size()) != word) return Syntax("expected a value");
  _at += word.size();
  return true;
}

bool ContentJsonReader::Open() {
  if (_depth >= _open.size()) {
    _error = "nests deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels";
    return false;
  }
  ++_at;  // the bracket
  SkipSpace();
  return true;
}

bool ContentJsonReader::ReadObject(Value& out) {
  if (!Open()) return false;
  ValueObject& members = _scratchObjects[_depth];
  members.clear();
  _open[_depth++] = {false, 0, {}};
  auto close = [&] {
    ++_at;
    --_depth;
    NoteHeapStrings(out.data.emplace<ValueObject>(std::make_move_iterator(members.begin()),
                                                  std::make_move_iterator(members.end()),
                                                  ValueAllocator<ValueMember>(_containers)));
    return true;
  };
  if (Peek() == '}') return close();
  while (true) {
    if (Peek() != '"') return Syntax("expected a member's name in quotes");
    const std::size_t keyStart = _at + 1;
    // Read straight into the new member; the ones before it are checked for the same name.
    ValueMember& member = members.emplace_back();
    std::string& key = member.key;
    if (!ReadString(key)) return false;
    for (std::size_t i = 0; i + 1 < members.size(); ++i)
      if (members[i].key == key) return Refuse("repeated key \"" + key + "\"", false);
    // The key as it stands in the text names the member in messages; escapes are rare in names.
    _open[_depth - 1].key = _text.substr(keyStart, _at - 1 - keyStart);
    SkipSpace();
    if (Peek() != ':') return Syntax("expected ':' after a member's name");
    ++_at;
    SkipSpace();
    if (!ReadValue(member.value)) return false;
    SkipSpace();
    if (Peek() == ',') {
      ++_at;
      SkipSpace();
      continue;
    }
    if (Peek() == '}') return close();
    return Syntax("expected ',' or '}' after a member");
  }
}

bool ContentJsonReader::ReadList(Value& out) {
  if (!Open()) return false;
  ValueList& items = _scratchLists[_depth];
  items.clear();
  _open[_depth++] = {true, 0, {}};
  auto close = [&] {
    ++_at;
    --_depth;
    NoteHeapStrings(out.data.emplace<ValueList>(std::make_move_iterator(items.begin()),
                                                std::make_move_iterator(items.end()),
                                                ValueAllocator<Value>(_containers)));
    return true;
  };
  if (Peek() == ']') return close();
  while (true) {
    _open[_depth - 1].index = items.size();
    if (!ReadValue(items.emplace_back())) return false;
    SkipSpace();
    if (Peek() == ',') {
      ++_at;
      SkipSpace();
      continue;
    }
    if (Peek() == ']') return close();
    return Syntax("expected ',' or ']' after an item");
  }
}

bool ContentJsonReader::ReadString(std::string& out) {
  ++_at;  // the opening quote
  while (true) {
    // Plain ASCII runs are copied whole; quotes, escapes, control and non-ASCII bytes stop them.
    const std::size_t start = _at;
    const std::size_t size = _text.size();
    const char* text = _text.data();
    std::size_t at = _at;
    while (at < size && !STOP_BYTES.stop[static_cast<unsigned char>(text[at])]) ++at;
    _at = at;
    out.append(text + start, at - start);
    if (AtEnd()) return Syntax("the text ends inside a string");
    const auto c = static_cast<unsigned char>(_text[_at]);
    if (c == '"') {
      ++_at;
      if (out.capacity() > INLINE_CAPACITY) ++_unlistedHeapStrings;
      return true;
    }
    if (c == '\\') {
      if (!ReadEscape(out)) return false;
    } else if (c < 0x20) {
      return Syntax("a control character in a string must be escaped");
    } else if (!CopyUtf8(out)) {
      return Syntax("ill-formed UTF-8 in a string");
    }
  }
}

bool ContentJsonReader::ReadHex4(unsigned& out) {
  out = 0;
  for (int i = 0; i < 4; ++i, ++_at) {
    const char c = Peek();
    out <<= 4;
    if (IsDigit(c))
      out |= static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f')
      out |= static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      out |= static_cast<unsigned>(c - 'A' + 10);
    else
      return Syntax("\\u needs four hexadecimal digits");
  }
  return true;
}

bool ContentJsonReader::ReadEscape(std::string& out) {
  ++_at;  // the backslash
  const char c = Peek();
  ++_at;
  switch (c) {
    case '"':
    case '\\':
    case '/':
      out += c;
      return true;
    case 'b':
      out += '\b';
      return true;
    case 'f':
      out += '\f';
      return true;
    case 'n':
      out += '\n';
      return true;
    case 'r':
      out += '\r';
      return true;
    case 't':
      out += '\t';
      return true;
    case 'u':
      break;
    default:
      --_at;
      return Syntax("unknown escape in a string");
  }
  unsigned code = 0;
  if (!ReadHex4(code)) return false;
  if (code >= 0xDC00 && code <= 0xDFFF) return Syntax("a lone low surrogate in a string");
  if (code >= 0xD800 && code <= 0xDBFF) {
    // A high surrogate must pair with a low one: "\ud83d\ude00".
    if (_text.substr(_at, 2) != "\\u") return Syntax("a high surrogate without its low one");
    _at += 2;
    unsigned low = 0;
    if (!ReadHex4(low)) return false;
    if (low < 0xDC00 || low > 0xDFFF) return Syntax("a high surrogate without its low one");
    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
  }
  AppendUtf8(out, code);
  return true;
}

// One multi-byte UTF-8 character, checked: no overlong forms, no surrogates, nothing past U+10FFFF.
bool ContentJsonReader::CopyUtf8(std::string& out) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(_text[_at + i]); };
  const unsigned char lead = byte(0);
  int length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return false;
  }
  if (_at + static_cast<std::size_t>(length) > _text.size()) return false;
  if (byte(1) < low || byte(1) > high) return false;
  for (int i = 2; i < length; ++i)
    if (byte(static_cast<std::size_t>(i)) < 0x80 || byte(static_cast<std::size_t>(i)) > 0xBF) return false;
  out.append(_text.data() + _at, static_cast<std::size_t>(length));
  _at += static_cast<std::size_t>(length);
  return true;
}

bool ContentJsonReader::ReadNumber(Value& out) {
  const std::size_t start = _at;
  if (Peek() == '-') ++_at;
  if (Peek() == '0') {
    ++_at;
  } else if (IsDigit(Peek())) {
    while (IsDigit(Peek())) ++_at;
  } else {
    return Syntax("a number needs digits");
  }
  bool whole = true;
  if (Peek() == '.') {
    whole = false;
    ++_at;
    if (!IsDigit(Peek())) return Syntax("a number needs digits after its '.'");
    while (IsDigit(Peek())) ++_at;
  }
  if (Peek() == 'e' || Peek() == 'E') {
    whole = false;
    ++_at;
    if (Peek() == '+' || Peek() == '-') ++_at;
    if (!IsDigit(Peek())) return Syntax("a number needs digits in its exponent");
    while (IsDigit(Peek())) ++_at;
  }
  const char* first = _text.data() + start;
  const char* last = _text.data() + _at;
  const std::string_view text(first, static_cast<std::size_t>(last - first));
  // An integer too long for 64 bits is refused, not rounded.
  if (whole) {
    std::int64_t integer = 0;
    const auto [end, failed] = std::from_chars(first, last, integer);
    if (failed != std::errc() || end != last) return Refuse("number " + std::string(text) + " is out of range", true);
    out.data = integer;
    return true;
  }
  double number = 0;
  const auto [end, failed] = std::from_chars(first, last, number);
  // Out of a double's range, from_chars says no more; strtod tells tiny (read as 0) from huge (refused).
  if (failed == std::errc::result_out_of_range)
    number = std::strtod(std::string(text).c_str(), nullptr);
  else if (failed != std::errc() || end != last)
    number = HUGE_VAL;
  if (!std::isfinite(number)) return Refuse("number overflow parsing '" + std::string(text) + "'", true);
  out.data = number;
  return true;
}

bool ContentJsonReader::Syntax(const std::string& detail) {
  std::size_t line = 1, lineStart = 0;
  const std::size_t at = std::min(_at, _text.size());
  for (std::size_t i = 0; i < at; ++i)
    if (_text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  _error =
      "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1) + ": syntax error: " + detail;
  return false;
}

bool ContentJsonReader::Refuse(const std::string& what, bool inner) {
  _error = what + Where(inner);
  return false;
}

// The open containers as "objects[3].components[0]"; with `inner`, down to the item being read.
std::string ContentJsonReader::Where(bool inner) const {
  std::string where;
  const std::size_t count = inner ? _depth : (_depth == 0 ? 0 : _depth - 1);
  for (std::size_t i = 0; i < count; ++i) {
    if (_open[i].list)
      where += "[" + std::to_string(_open[i].index) + "]";
    else
      where += (where.empty() ? "" : ".") + std::string(_open[i].key);
  }
  return where.empty() ? where : " in " + where;
}

}  // namespace engine
