// One segment of the knife-hit wheel: its background, reward icon and amount, set
// from the live game's entry; a child carries the 2-D trigger the knife meets.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "game/minigames/knifehit/RewardEnum.h"

namespace engine {
class SpriteRenderer;
class Text;
}  // namespace engine

namespace KnifeHit {

class Piece : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> backgroundImage;
  engine::Ref<engine::SpriteRenderer> rewardIcon;
  engine::Ref<engine::Text> rewardAmount;
  RewardEnum rewardCategory = RewardEnum::None;
  int index = 0;  // the entry of the live game's Rewards

  static void Describe(engine::ClassBuilder<Piece>& c);

  void SetValues(int i);
};

}  // namespace KnifeHit
