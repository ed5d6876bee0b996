/*
 * Pairs each field of the slot machine's three record types with the name RecordCodec knows it by.
 * The codecs declared beside the types take everything from these lists, so a field added to a
 * struct also needs its entry here.
 */
#include "game/minigames/slotmachine/RewardEnum.h"

namespace SlotMachine {

using minigames::Member;

const std::vector<minigames::RecordMember<MultiDimensionalArray>>& MultiDimensionalArray::Members() {
  // Built on the first call and kept until the program ends, so the returned reference can be
  // held.
  static const std::vector<minigames::RecordMember<MultiDimensionalArray>> members{
      Member("rewardCategory", &MultiDimensionalArray::rewardCategory),
      Member("rewardValue", &MultiDimensionalArray::rewardValue),
      Member("rewardChance", &MultiDimensionalArray::rewardChance),
      Member("slotIcon", &MultiDimensionalArray::slotIcon),
  };
  return members;
}

const std::vector<minigames::RecordMember<RewarTable>>& RewarTable::Members() {
  static const std::vector<minigames::RecordMember<RewarTable>> members{
      Member("rewardImages", &RewarTable::rewardImages),
      Member("rewardText", &RewarTable::rewardText),
      Member("rewardCurrencyIcon", &RewarTable::rewardCurrencyIcon),
  };
  return members;
}

const std::vector<minigames::RecordMember<MultiDimensional>>& MultiDimensional::Members() {
  static const std::vector<minigames::RecordMember<MultiDimensional>> members{
      Member("rewardType", &MultiDimensional::rewardType),
      Member("UIElement", &MultiDimensional::UIElement),
  };
  return members;
}

}  // namespace SlotMachine
