// What the window shared by the seller's shop and the player's inventory shows.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine/core/NamedEnumCodec.h"

enum class InventoryMode { SellerShopIsOpen = 0, PlayerInventoryIsOpen = 1 };

inline std::span<const std::string_view> EnumNames(InventoryMode) {
  static constexpr std::array<std::string_view, 2> names = {"SellerShopIsOpen", "PlayerInventoryIsOpen"};
  static_assert(engine::NamesMatchEnum<InventoryMode>(names));
  return names;
}

template <>
struct engine::FieldCodec<InventoryMode> : engine::NamedEnumCodec<InventoryMode> {};
