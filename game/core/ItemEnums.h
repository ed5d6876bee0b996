// The kinds of things the player acts on, and with which tool.
// Scenes, saves and the design bind its names as spelled (CollactableType): do not "fix" them.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine/core/NamedEnumCodec.h"

// Defines the enums that describe items, actions and tools, and makes each of them usable as a
// described field by name. Every enum has an EnumNames overload listing its names and a FieldCodec
// specialization that hands the enum to NamedEnumCodec. A new value therefore needs its name added
// to the list in the same change.
enum class ItemType {
  Door = 0,
  Key = 1,
  Note = 2,
  Cabinet = 3,
  // None is 4 and not 0, so a zero-initialized ItemType is Door; code that means "nothing" has to
  // say None.
  None = 4,
  Drawer = 5,
  Box = 6,
  MedKit = 7,
  Bed = 8,
  ItemToMaintain = 9,
  NPC = 10,
  Shop = 11,
  MoneyBag = 12,
  Seller = 13,
  Bin = 14,
  Equipment = 15,
  OldPaper = 16,
  Flower = 17,
  Food = 18,
  Drink = 19,
  ItemQuestCheck = 20,
};

enum class InteractionType {
  Grab = 0,
  Sleep = 1,
  Carry = 2,
  Read = 3,
  Open = 4,
  Clean = 5,
  Talk = 6,
  Design = 7,
  Sit = 8,
  Repair = 9,
  // Here too None is not zero: a zero-initialized InteractionType is Grab.
  None = 10,
  Follow = 11,
  Remove = 12,
  Interact = 13,
  Build = 14,
};

enum class Hand_Type { Free = 0, Repair = 1, Build = 2, Clean = 3, Any = 4 };

enum class CollactableType { Money = 0, Energy = 1 };

enum class EquipmentType { Decoration = 0, Poster = 1 };

// The parameter is unnamed because only its type matters: it selects the overload for this enum.
// Names stand in order of value, so index 4 holds "None" just as ItemType::None is 4.
inline std::span<const std::string_view> EnumNames(ItemType) {
  static constexpr std::array<std::string_view, 21> names = {
      "Door",   "Key",       "Note",           "Cabinet", "None", "Drawer",   "Box",
      "MedKit", "Bed",       "ItemToMaintain", "NPC",     "Shop", "MoneyBag", "Seller",
      "Bin",    "Equipment", "OldPaper",       "Flower",  "Food", "Drink",    "ItemQuestCheck"};
  // Checked while compiling, so a list that fails the match stops the build and does not reach a
  // scene.
  static_assert(engine::NamesMatchEnum<ItemType>(names));
  // The array is static, so the returned span stays valid after the call.
  return names;
}
inline std::span<const std::string_view> EnumNames(InteractionType) {
  static constexpr std::array<std::string_view, 15> names = {"Grab",  "Sleep",  "Carry",  "Read",     "Open",
                                                             "Clean", "Talk",   "Design", "Sit",      "Repair",
                                                             "None",  "Follow", "Remove", "Interact", "Build"};
  static_assert(engine::NamesMatchEnum<InteractionType>(names));
  return names;
}
inline std::span<const std::string_view> EnumNames(Hand_Type) {
  static constexpr std::array<std::string_view, 5> names = {"Free", "Repair", "Build", "Clean", "Any"};
  static_assert(engine::NamesMatchEnum<Hand_Type>(names));
  return names;
}
inline std::span<const std::string_view> EnumNames(CollactableType) {
  static constexpr std::array<std::string_view, 2> names = {"Money", "Energy"};
  static_assert(engine::NamesMatchEnum<CollactableType>(names));
  return names;
}
inline std::span<const std::string_view> EnumNames(EquipmentType) {
  static constexpr std::array<std::string_view, 2> names = {"Decoration", "Poster"};
  static_assert(engine::NamesMatchEnum<EquipmentType>(names));
  return names;
}

// Must be declared before the first use of FieldCodec for this enum, which would otherwise
// instantiate the general template. The same holds for the four below.
template <>
struct engine::FieldCodec<ItemType> : engine::NamedEnumCodec<ItemType> {};
template <>
struct engine::FieldCodec<InteractionType> : engine::NamedEnumCodec<InteractionType> {};
template <>
struct engine::FieldCodec<Hand_Type> : engine::NamedEnumCodec<Hand_Type> {};
template <>
struct engine::FieldCodec<CollactableType> : engine::NamedEnumCodec<CollactableType> {};
template <>
struct engine::FieldCodec<EquipmentType> : engine::NamedEnumCodec<EquipmentType> {};
