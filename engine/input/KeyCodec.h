// Lets content name a key as SDL spells it ("E", "Left Shift").
#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/input/Input.h"

namespace engine {

template <>
struct FieldCodec<Key> {
  static std::string TypeName() { return "a key name such as \"E\" or \"Left Shift\""; }
  static bool Read(const Value& value, Key& out, FieldContext&, std::string& error) {
    const Key key = value.IsString() ? KeyFromName(value.AsString()) : Key::Unknown;
    if (key == Key::Unknown) {
      error = "expects " + TypeName() + ", got " + value.ToString();
      return false;
    }
    out = key;
    return true;
  }
  static Value Write(Key key) { return key == Key::Unknown ? Value() : Value(KeyName(key)); }
};

}  // namespace engine
