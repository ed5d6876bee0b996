// The knife-hit wheel's data: what a segment pays (RewardEnum), one wheel entry,
// and the icon of each reward category, as the game's template writes them.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/NamedEnumCodec.h"
#include "engine/core/SceneObject.h"
#include "game/minigames/RecordCodec.h"

namespace KnifeHit {

enum class RewardEnum : std::int32_t {
  None = 0,
  Gold = 1,
  Energy = 2,
  Life = 3,
  Gem1 = 4,
  Gem2 = 5,
  Gem3 = 6,
  Gem4 = 7,
  Money = 8
};

inline std::span<const std::string_view> EnumNames(RewardEnum) {
  static constexpr std::array<std::string_view, 9> NAMES{"None", "Gold", "Energy", "Life", "Gem1",
                                                         "Gem2", "Gem3", "Gem4",   "Money"};
  static_assert(engine::NamesMatchEnum<RewardEnum>(NAMES));
  return NAMES;
}

// One segment of the wheel. Pictures are sprite names (minigames::TextureOf for the world).
struct MultiDimensionalArray {
  RewardEnum rewardCategory = RewardEnum::None;
  engine::Color backgroundColor{1, 1, 1, 1};
  std::string backgroundSprite;
  std::string rewardIcon;  // replaced at set-up by the category's icon
  int rewardAmount = 0;
  std::string confetiIcon;  // texture of the confetti when this entry is claimed

  static constexpr std::string_view RECORD_NAME = "wheel entry";
  static const std::vector<minigames::RecordMember<MultiDimensionalArray>>& Members();
};

struct CategoryIcons {
  RewardEnum category = RewardEnum::None;
  std::string rewardIcon;

  static constexpr std::string_view RECORD_NAME = "category icon";
  static const std::vector<minigames::RecordMember<CategoryIcons>>& Members();
};

// Which balance display belongs to which category.
struct MultiDimensional {
  RewardEnum rewardType = RewardEnum::None;
  engine::Ref<engine::SceneObject> UIElement;

  static constexpr std::string_view RECORD_NAME = "profile element";
  static const std::vector<minigames::RecordMember<MultiDimensional>>& Members();
};

}  // namespace KnifeHit

template <>
struct engine::FieldCodec<KnifeHit::RewardEnum> : engine::NamedEnumCodec<KnifeHit::RewardEnum> {};
template <>
struct engine::FieldCodec<KnifeHit::MultiDimensionalArray> : minigames::RecordCodec<KnifeHit::MultiDimensionalArray> {};
template <>
struct engine::FieldCodec<KnifeHit::CategoryIcons> : minigames::RecordCodec<KnifeHit::CategoryIcons> {};
template <>
struct engine::FieldCodec<KnifeHit::MultiDimensional> : minigames::RecordCodec<KnifeHit::MultiDimensional> {};
