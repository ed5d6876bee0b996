#include "engine/content/ContentFormat.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

// The DOM of nlohmann sorts keys and drops repeats; its event parser lets us
// build a Value directly, in file order, and refuse repeated keys.
#include <nlohmann/json.hpp>

#include "engine/core/ContentSource.h"
#include "engine/core/JsonText.h"

namespace engine {
namespace {

class ValueBuilder {
 public:
  using json = nlohmann::json;

  explicit ValueBuilder(Value& root) : _root(root) {}

  bool null() { return Add(Value()); }
  bool boolean(bool value) { return Add(Value(value)); }
  bool number_integer(json::number_integer_t value) { return Add(Value(static_cast<std::int64_t>(value))); }
  bool number_unsigned(json::number_unsigned_t value) {
    if (value <= static_cast<json::number_unsigned_t>(std::numeric_limits<std::int64_t>::max()))
      return Add(Value(static_cast<std::int64_t>(value)));
    return OutOfRange(std::to_string(value));
  }
  // The parser hands an integer too long for 64 bits over as a float; it is refused, not rounded.
  bool number_float(json::number_float_t value, const std::string& text) {
    if (!std::isfinite(value) || text.find_first_of(".eE") == std::string::npos) return OutOfRange(text);
    return Add(Value(value));
  }
  bool string(std::string& value) { return Add(Value(std::move(value))); }
  bool binary(json::binary_t&) {
    _error = "binary values are not content";
    return false;
  }
  bool start_object(std::size_t) { return Open(Value(ValueObject{})); }
  bool key(std::string& key) {
    auto& members = std::get<ValueObject>(_stack.back()->data);
    for (const ValueMember& member : members) {
      if (member.key == key) {
        _error = "repeated key \"" + key + "\"" + Where();
        return false;
      }
    }
    members.push_back(ValueMember{std::move(key), Value()});
    return true;
  }
  bool end_object() {
    _stack.pop_back();
    return true;
  }
  bool start_array(std::size_t) { return Open(Value(ValueList{})); }
  bool end_array() {
    _stack.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& exception) {
    // "[json.exception.parse_error.101] parse error at line 2, column 4: ..." -> "line 2, column 4: ..."
    std::string message = exception.what();
    if (const auto bracket = message.find("] "); bracket != std::string::npos) message.erase(0, bracket + 2);
    if (message.rfind("parse error at ", 0) == 0) {
      message.erase(0, 15);
    } else {
      message += Where(true);  // a number too large to read: say whose it is
    }
    _error = message;
    return false;
  }

  const std::string& Error() const { return _error; }

 private:
  Value* Slot() {
    if (_stack.empty()) return &_root;
    Value& container = *_stack.back();
    if (auto* list = std::get_if<ValueList>(&container.data)) {
      list->emplace_back();
      return &list->back();
    }
    return &std::get<ValueObject>(container.data).back().value;
  }
  bool Add(Value value) {
    *Slot() = std::move(value);
    return true;
  }
  bool Open(Value value) {
    if (_stack.size() >= MAX_JSON_DEPTH) {
      _error = "nests deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels";
      return false;
    }
    Value* slot = Slot();
    *slot = std::move(value);
    _stack.push_back(slot);
    return true;
  }
  // The open containers as "objects[3].components[0]": the event parser gives no position here.
  bool OutOfRange(const std::string& text) {
    _error = "number " + text + " is out of range" + Where(true);
    return false;
  }
  // With `inner`, down to the slot of the innermost container being filled.
  std::string Where(bool inner = false) const {
    std::string where;
    for (std::size_t i = 0; i + (inner ? 0 : 1) < _stack.size(); ++i) {
      const bool filling = i + 1 == _stack.size();  // its next item is the one in question
      if (const auto* list = std::get_if<ValueList>(&_stack[i]->data))
        where += "[" + std::to_string(filling ? list->size() : list->size() - 1) + "]";
      else
        where += (where.empty() ? "" : ".") + std::get<ValueObject>(_stack[i]->data).back().key;
    }
    return where.empty() ? where : " in " + where;
  }

  Value& _root;
  std::vector<Value*> _stack;  // each an element of the one before, which stays put while it is open
  std::string _error;
};

}  // namespace

bool ParseContentText(std::string_view text, Value& out, std::string& error) {
  out = Value();
  ValueBuilder builder(out);
  if (nlohmann::json::sax_parse(text.begin(), text.end(), &builder)) return true;
  error = builder.Error().empty() ? "is not valid JSON" : builder.Error();
  out = Value();
  return false;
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
