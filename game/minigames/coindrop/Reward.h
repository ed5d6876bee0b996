// The display of one slot's reward, created over the slot when the game starts.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace CoinDrop {

class Reward : public engine::Component {
 public:
  engine::Ref<engine::Text> rewardAmountText;

  static void Describe(engine::ClassBuilder<Reward>& c) { c.Field("rewardAmountText", &Reward::rewardAmountText); }
};

}  // namespace CoinDrop
