// Which controls the build uses, and what the player is doing.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine/core/NamedEnumCodec.h"

enum class ControllerType { PC = 0, Mobile = 1 };

enum class Mode {
  Free = 0,
  InInventoryLocating = 1,
  InMechanicSelecting = 2,
  ReadingNote = 3,
  InSellerList = 4,
};

// Content may write these by name ("Mobile") or number.
inline std::span<const std::string_view> EnumNames(ControllerType) {
  static constexpr std::array<std::string_view, 2> names = {"PC", "Mobile"};
  return names;
}
inline std::span<const std::string_view> EnumNames(Mode) {
  static constexpr std::array<std::string_view, 5> names = {"Free", "InInventoryLocating", "InMechanicSelecting",
                                                            "ReadingNote", "InSellerList"};
  return names;
}

template <>
struct engine::FieldCodec<ControllerType> : engine::NamedEnumCodec<ControllerType> {};
template <>
struct engine::FieldCodec<Mode> : engine::NamedEnumCodec<Mode> {};
