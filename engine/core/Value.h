// A dynamically typed value: what content files give to component fields and
// what event bindings and input scripts pass to methods called by name.
// Lists and objects take a ValueAllocator: a parsed content document keeps all of
// its containers in one arena (see ContentFormat.h); anywhere else they use the
// heap as plain vectors do. Copying a value always copies onto the heap.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/ValueArena.h"

namespace engine {

struct Value;
struct ValueMember;
using ValueList = std::vector<Value, ValueAllocator<Value>>;
using ValueObject = std::vector<ValueMember, ValueAllocator<ValueMember>>;  // keeps the order of the file

struct Value {
  std::variant<std::monostate, bool, std::int64_t, double, std::string, ValueList, ValueObject> data;

  Value() = default;
  Value(bool v);
  Value(int v);
  Value(std::int64_t v);
  Value(float v);
  Value(double v);
  Value(const char* v);
  Value(std::string v);
  Value(std::string_view v);
  Value(ValueList v);
  Value(ValueObject v);

  bool IsNull() const { return data.index() == 0; }
  bool IsBool() const { return std::holds_alternative<bool>(data); }
  bool IsInteger() const;      // an integer, or a number with no fraction that fits 64 bits
  bool IsWholeNumber() const;  // the same, at any size: for telling "too large" from "not an integer"
  bool IsNumber() const { return std::holds_alternative<std::int64_t>(data) || std::holds_alternative<double>(data); }
  bool IsString() const { return std::holds_alternative<std::string>(data); }
  bool IsList() const { return std::holds_alternative<ValueList>(data); }
  bool IsObject() const { return std::holds_alternative<ValueObject>(data); }

  // Readers assume the matching Is...() was checked; numbers convert between kinds.
  bool AsBool() const { return std::get<bool>(data); }
  std::int64_t AsInteger() const;
  double AsNumber() const;
  const std::string& AsString() const { return std::get<std::string>(data); }
  const ValueList& AsList() const { return std::get<ValueList>(data); }
  const ValueObject& AsObject() const { return std::get<ValueObject>(data); }

  // A member of an object value, or nullptr.
  const Value* Find(std::string_view key) const;

  std::string_view TypeName() const;  // for error messages: "a number", "a string", ...
  std::string ToString() const;       // compact, JSON-like
};

struct ValueMember {
  std::string key;
  Value value;
};

// The constructors are defined once ValueMember is complete: building the variant
// from any alternative instantiates the destruction of all of them, which clang
// does right there.
inline Value::Value(bool v) : data(v) {}
inline Value::Value(int v) : data(static_cast<std::int64_t>(v)) {}
inline Value::Value(std::int64_t v) : data(v) {}
inline Value::Value(float v) : data(static_cast<double>(v)) {}
inline Value::Value(double v) : data(v) {}
inline Value::Value(const char* v) : data(std::string(v)) {}
inline Value::Value(std::string v) : data(std::move(v)) {}
inline Value::Value(std::string_view v) : data(std::string(v)) {}
inline Value::Value(ValueList v) : data(std::move(v)) {}
inline Value::Value(ValueObject v) : data(std::move(v)) {}

}  // namespace engine
