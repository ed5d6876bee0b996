// A line or block of text on the user interface: what it says, how big, what
// colour, where it sits in its rectangle. Drawing reads these fields.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/NamedEnumCodec.h"

namespace engine {

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

inline std::span<const std::string_view> EnumNames(TextAlignment) {
  static constexpr std::array<std::string_view, 9> NAMES{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                         "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                         "LowerLeft",  "LowerCenter",  "LowerRight"};
  static_assert(NamesMatchEnum<TextAlignment>(NAMES));
  return NAMES;
}

template <>
struct FieldCodec<TextAlignment> : NamedEnumCodec<TextAlignment> {};

class Text : public Component {
 public:
  std::string text;   // UTF-8
  int fontSize = 32;  // reference pixels; at least 1
  Color color{};
  TextAlignment alignment = TextAlignment::UpperLeft;

  static void Describe(ClassBuilder<Text>& c);

  // The class name rules out a Text() accessor.
  const std::string& GetText() const { return text; }
  void SetText(std::string value) { text = std::move(value); }
};

}  // namespace engine
