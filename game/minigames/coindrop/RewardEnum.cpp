/*
 * Pairs the members of the two records with their JSON keys, for RecordCodec to read, write and
 * describe them. A member not listed here is neither read nor written.
 */
#include "game/minigames/coindrop/RewardEnum.h"

namespace CoinDrop {

using minigames::Member;

const std::vector<minigames::RecordMember<MultiDimensionalArray>>& MultiDimensionalArray::Members() {
  // Built on first use and kept for good, as RecordCodec holds pointers to its entries while
  // reading.
  static const std::vector<minigames::RecordMember<MultiDimensionalArray>> members{
      Member("rewardType", &MultiDimensionalArray::rewardType),
      Member("rewardTemplate", &MultiDimensionalArray::rewardTemplate),
      Member("icon", &MultiDimensionalArray::icon),
      Member("confetiIcon", &MultiDimensionalArray::confetiIcon),
      Member("rewardAmount", &MultiDimensionalArray::rewardAmount),
  };
  return members;
}

const std::vector<minigames::RecordMember<MultiDimensional>>& MultiDimensional::Members() {
  // Keys match by exact case: "uiElement" would be refused as unknown.
  static const std::vector<minigames::RecordMember<MultiDimensional>> members{
      Member("rewardType", &MultiDimensional::rewardType),
      Member("UIElement", &MultiDimensional::UIElement),
  };
  return members;
}

}  // namespace CoinDrop
