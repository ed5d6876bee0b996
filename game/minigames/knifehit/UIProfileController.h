// Shows only the balance displays the live wheel can pay into.
#pragma once

#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "game/minigames/knifehit/RewardEnum.h"

namespace KnifeHit {

class UIProfileController : public engine::Component {
 public:
  std::vector<MultiDimensional> UIProfileElements;

  static void Describe(engine::ClassBuilder<UIProfileController>& c);

  void Start() override;
};

}  // namespace KnifeHit
