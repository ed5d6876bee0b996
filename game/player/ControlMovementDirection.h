// Which axes an on-screen stick or pad may move on: a set of two bits.
#pragma once

#include <string>

#include "engine/core/FieldCodec.h"

enum class ControlMovementDirection { Horizontal = 1, Vertical = 2, Both = 3 };

inline bool HasAxis(ControlMovementDirection set, ControlMovementDirection axis) {
  return (static_cast<int>(set) & static_cast<int>(axis)) != 0;
}

// Content writes "Horizontal", "Vertical", "Both" or the numbers 1 to 3.
template <>
struct engine::FieldCodec<ControlMovementDirection> {
  static std::string TypeName() { return "one of Horizontal, Vertical, Both (or 1 to 3)"; }
  static constexpr const char* NAMES[] = {"Horizontal", "Vertical", "Both"};
  static bool Read(const Value& value, ControlMovementDirection& out, FieldContext&, std::string& error) {
    for (int i = 0; i < 3; ++i) {
      if ((value.IsString() && value.AsString() == NAMES[i]) || (value.IsInteger() && value.AsInteger() == i + 1)) {
        out = static_cast<ControlMovementDirection>(i + 1);
        return true;
      }
    }
    error = "expects " + TypeName() + ", got " + value.ToString();
    return false;
  }
  static Value Write(ControlMovementDirection value) {
    const int number = static_cast<int>(value);
    return number >= 1 && number <= 3 ? Value(NAMES[number - 1]) : Value(number);
  }
};
