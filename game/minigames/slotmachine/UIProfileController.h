// Shows only the balance displays the symbols of the live machine can pay into.
#pragma once

#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "game/minigames/slotmachine/RewardEnum.h"

namespace SlotMachine {

class UIProfileController : public engine::Component {
 public:
  std::vector<MultiDimensional> UIProfileElements;

  static void Describe(engine::ClassBuilder<UIProfileController>& c);

  void Start() override;
};

}  // namespace SlotMachine
