/*
 * Pairs text names with members for the three record structs, giving RecordCodec one table per
 * type through Members(). A member left out of its table is one the codec is not told of.
 */
#include "game/minigames/knifehit/RewardEnum.h"

namespace KnifeHit {

using minigames::Member;

const std::vector<minigames::RecordMember<MultiDimensionalArray>>& MultiDimensionalArray::Members() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const std::vector<minigames::RecordMember<MultiDimensionalArray>> members{
      Member("rewardCategory", &MultiDimensionalArray::rewardCategory),
      Member("backgroundColor", &MultiDimensionalArray::backgroundColor),
      Member("backgroundSprite", &MultiDimensionalArray::backgroundSprite),
      Member("rewardIcon", &MultiDimensionalArray::rewardIcon),
      Member("rewardAmount", &MultiDimensionalArray::rewardAmount),
      Member("confetiIcon", &MultiDimensionalArray::confetiIcon),
  };
  return members;
}

const std::vector<minigames::RecordMember<CategoryIcons>>& CategoryIcons::Members() {
  static const std::vector<minigames::RecordMember<CategoryIcons>> members{
      Member("category", &CategoryIcons::category),
      Member("rewardIcon", &CategoryIcons::rewardIcon),
  };
  return members;
}

// UIElement may be left unset: UIProfileController skips such a display.
const std::vector<minigames::RecordMember<MultiDimensional>>& MultiDimensional::Members() {
  static const std::vector<minigames::RecordMember<MultiDimensional>> members{
      Member("rewardType", &MultiDimensional::rewardType),
      Member("UIElement", &MultiDimensional::UIElement),
  };
  return members;
}

}  // namespace KnifeHit
