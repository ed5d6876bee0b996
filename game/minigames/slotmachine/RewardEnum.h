// The slot machine's data: what a symbol pays (RewardEnum), one symbol with its
// chance, and one row of the optional pay table, as the machine's template writes them.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/NamedEnumCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/minigames/RecordCodec.h"

namespace SlotMachine {

enum class RewardEnum : std::int32_t { None = 0, Coin = 1, Diamond = 2 };

inline std::span<const std::string_view> EnumNames(RewardEnum) {
  static constexpr std::array<std::string_view, 3> NAMES{"None", "Coin", "Diamond"};
  static_assert(engine::NamesMatchEnum<RewardEnum>(NAMES));
  return NAMES;
}

// The profile displays' own numbering; only Coin and Diamond are used.
enum class ProfileEnum : std::int32_t {
  None = 0,
  Coin = 1,
  Diamond = 2,
  Energy = 3,
  Life = 4,
  Gem1 = 5,
  Gem2 = 6,
  Gem3 = 7,
  Gem4 = 8,
  Money = 9
};

inline std::span<const std::string_view> EnumNames(ProfileEnum) {
  static constexpr std::array<std::string_view, 10> NAMES{"None", "Coin", "Diamond", "Energy", "Life",
                                                          "Gem1", "Gem2", "Gem3",    "Gem4",   "Money"};
  static_assert(engine::NamesMatchEnum<ProfileEnum>(NAMES));
  return NAMES;
}

// One symbol. rewardChance is a cumulative threshold out of 100 in list order.
struct MultiDimensionalArray {
  RewardEnum rewardCategory = RewardEnum::None;
  int rewardValue = 0;
  int rewardChance = 0;
  std::string slotIcon;  // sprite name (minigames::TextureOf on the reels)

  static constexpr std::string_view RECORD_NAME = "slot symbol";
  static const std::vector<minigames::RecordMember<MultiDimensionalArray>>& Members();
};

// One row of the pay table (the type's name is the game's own).
struct RewarTable {
  std::vector<engine::Ref<engine::Image>> rewardImages;  // the first three are used
  engine::Ref<engine::Text> rewardText;
  engine::Ref<engine::Image> rewardCurrencyIcon;

  static constexpr std::string_view RECORD_NAME = "pay table row";
  static const std::vector<minigames::RecordMember<RewarTable>>& Members();
};

struct MultiDimensional {
  ProfileEnum rewardType = ProfileEnum::None;
  engine::Ref<engine::SceneObject> UIElement;

  static constexpr std::string_view RECORD_NAME = "profile element";
  static const std::vector<minigames::RecordMember<MultiDimensional>>& Members();
};

}  // namespace SlotMachine

template <>
struct engine::FieldCodec<SlotMachine::RewardEnum> : engine::NamedEnumCodec<SlotMachine::RewardEnum> {};
template <>
struct engine::FieldCodec<SlotMachine::ProfileEnum> : engine::NamedEnumCodec<SlotMachine::ProfileEnum> {};
template <>
struct engine::FieldCodec<SlotMachine::MultiDimensionalArray>
    : minigames::RecordCodec<SlotMachine::MultiDimensionalArray> {};
template <>
struct engine::FieldCodec<SlotMachine::RewarTable> : minigames::RecordCodec<SlotMachine::RewarTable> {};
template <>
struct engine::FieldCodec<SlotMachine::MultiDimensional> : minigames::RecordCodec<SlotMachine::MultiDimensional> {};
