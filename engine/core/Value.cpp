/*
 * Answers type questions about a variant value, converts its numbers, finds object members and
 * prints the whole tree as text. A whole number may be held as an int64 or as a double, and the
 * integer functions accept both forms. Printing recurses through lists and objects, and strings
 * appear as stored, without escapes.
 */
#include "engine/core/Value.h"

#include <cmath>
#include <cstdint>
#include <sstream>

namespace engine {

namespace {
// 2^63: the first double past the end of int64's range (its minimum, -2^63, fits).
constexpr double INT64_END = 9223372036854775808.0;

// The upper bound is exclusive because INT64_MAX has no exact double and would round up to 2^63,
// which does not fit. NaN fails both comparisons.
bool FitsInteger(double number) { return number >= -INT64_END && number < INT64_END; }
}  // namespace

bool Value::IsInteger() const {
  if (std::holds_alternative<std::int64_t>(data)) return true;
  // 3.0 passes and 3.5 does not; 1e300 and infinity equal their own floor but fail the range test.
  if (const double* number = std::get_if<double>(&data)) return std::floor(*number) == *number && FitsInteger(*number);
  return false;
}

// Has no range limit, unlike IsInteger: 1e300 is a whole number here.
bool Value::IsWholeNumber() const {
  const double* number = std::get_if<double>(&data);
  if (std::holds_alternative<std::int64_t>(data)) return true;
  return number && std::isfinite(*number) && std::floor(*number) == *number;
}

std::int64_t Value::AsInteger() const {
  // Saturates rather than overflow: callers check IsInteger first, this keeps a slip defined.
  if (const double* number = std::get_if<double>(&data)) {
    // NaN must be caught first, or the next line would turn it into INT64_MAX.
    if (std::isnan(*number)) return 0;
    if (!FitsInteger(*number)) return *number < 0 ? INT64_MIN : INT64_MAX;
    return static_cast<std::int64_t>(*number);
  }
  // Throws std::bad_variant_access when the value is not a number at all.
  return std::get<std::int64_t>(data);
}

double Value::AsNumber() const {
  // Integers beyond 2^53 may be rounded.
  if (const std::int64_t* integer = std::get_if<std::int64_t>(&data)) return static_cast<double>(*integer);
  return std::get<double>(data);
}

// With duplicate keys the first member wins. The pointer leads into this value, so it lasts only
// as long as the member does.
const Value* Value::Find(std::string_view key) const {
  if (!IsObject()) return nullptr;
  for (const ValueMember& member : AsObject())
    if (member.key == key) return &member.value;
  return nullptr;
}

std::string_view Value::TypeName() const {
  // The cases follow the order of the variant's alternatives and must change with it. A 3.0 held
  // as a double is "a number", even though IsInteger accepts it.
  switch (data.index()) {
    case 0:
      return "null";
    case 1:
      return "a boolean";
    case 2:
      return "an integer";
    case 3:
      return "a number";
    case 4:
      return "a string";
    case 5:
      return "a list";
    default:
      return "an object";
  }
}

namespace {
void Write(std::ostream& out, const Value& value) {
  if (value.IsNull()) {
    out << "null";
  } else if (value.IsBool()) {
    out << (value.AsBool() ? "true" : "false");
  } else if (std::holds_alternative<std::int64_t>(value.data)) {
    // Prints every digit, whereas the double branch uses the stream's default six: 1234567.0 comes
    // out as 1.23457e+06.
    out << value.AsInteger();
  } else if (value.IsNumber()) {
    out << value.AsNumber();
  } else if (value.IsString()) {
    out << '"' << value.AsString() << '"';
  } else if (value.IsList()) {
    out << '[';
    const char* separator = "";
    for (const Value& item : value.AsList()) {
      out << separator;
      Write(out, item);
      separator = ", ";
    }
    out << ']';
  } else {
    out << '{';
    const char* separator = "";
    for (const ValueMember& member : value.AsObject()) {
      out << separator << '"' << member.key << "\": ";
      Write(out, member.value);
      separator = ", ";
    }
    out << '}';
  }
}
}  // namespace

std::string Value::ToString() const {
  std::ostringstream out;
  Write(out, *this);
  return out.str();
}

}  // namespace engine
