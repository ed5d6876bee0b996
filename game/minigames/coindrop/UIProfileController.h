// Shows only the balance displays the slots of the live game can pay into.
#pragma once

#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "game/minigames/coindrop/RewardEnum.h"

namespace CoinDrop {

class UIProfileController : public engine::Component {
 public:
  std::vector<MultiDimensional> UIProfileElements;

  static void Describe(engine::ClassBuilder<UIProfileController>& c);

  void Start() override;
};

}  // namespace CoinDrop
