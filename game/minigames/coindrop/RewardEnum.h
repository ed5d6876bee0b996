// The coin drop's data: what a slot pays (RewardEnum; numbered apart from the
// knife-hit wheel's, having no Life) and one slot's reward as the template writes it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/NamedEnumCodec.h"
#include "engine/core/SceneObject.h"
#include "game/minigames/RecordCodec.h"

namespace CoinDrop {

enum class RewardEnum : std::int32_t {
  None = 0,
  Gold = 1,
  Energy = 2,
  Gem1 = 3,
  Gem2 = 4,
  Gem3 = 5,
  Gem4 = 6,
  Money = 7
};

inline std::span<const std::string_view> EnumNames(RewardEnum) {
  static constexpr std::array<std::string_view, 8> NAMES{"None", "Gold", "Energy", "Gem1",
                                                         "Gem2", "Gem3", "Gem4",   "Money"};
  static_assert(engine::NamesMatchEnum<RewardEnum>(NAMES));
  return NAMES;
}

// One slot's reward; pictures are sprite names (minigames::TextureOf for the world).
struct MultiDimensionalArray {
  RewardEnum rewardType = RewardEnum::None;
  engine::TemplateRef rewardTemplate;  // the slot's display, carrying CoinDrop.Reward
  std::string icon;                    // shown in the popup
  std::string confetiIcon;
  int rewardAmount = 0;

  static constexpr std::string_view RECORD_NAME = "slot reward";
  static const std::vector<minigames::RecordMember<MultiDimensionalArray>>& Members();
};

struct MultiDimensional {
  RewardEnum rewardType = RewardEnum::None;
  engine::Ref<engine::SceneObject> UIElement;

  static constexpr std::string_view RECORD_NAME = "profile element";
  static const std::vector<minigames::RecordMember<MultiDimensional>>& Members();
};

}  // namespace CoinDrop

template <>
struct engine::FieldCodec<CoinDrop::RewardEnum> : engine::NamedEnumCodec<CoinDrop::RewardEnum> {};
template <>
struct engine::FieldCodec<CoinDrop::MultiDimensionalArray> : minigames::RecordCodec<CoinDrop::MultiDimensionalArray> {};
template <>
struct engine::FieldCodec<CoinDrop::MultiDimensional> : minigames::RecordCodec<CoinDrop::MultiDimensional> {};
