#include "game/minigames/coindrop/CoinObject.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "game/minigames/ConsoleSounds.h"
#include "game/minigames/coindrop/GameController.h"

namespace CoinDrop {

void CoinObject::Describe(engine::ClassBuilder<CoinObject>& c) {
  c.Field("collisitonDetected", &CoinObject::collisitonDetected);
  c.Method("SetRewardIndex", &CoinObject::SetRewardIndex);
}

int CoinObject::SlotIndexOf(std::string_view tag) {
  static constexpr std::array<std::string_view, 5> SLOT_TAGS{"Slot01", "Slot02", "Slot03", "Slot04", "Slot05"};
  for (std::size_t i = 0; i < SLOT_TAGS.size(); ++i)
    if (tag == SLOT_TAGS[i]) return static_cast<int>(i);
  return -1;
}

void CoinObject::OnTriggerEnter2D(engine::Collider2D& other) {
  if (collisitonDetected) return;
  const int index = SlotIndexOf(other.Object().Tag());
  if (index >= 0) SetRewardIndex(index);
}

void CoinObject::OnCollisionEnter2D(const engine::Collision2D&) {
  if (collisitonDetected) return;
  GameController* game = GameController::ins();
  if (ConsoleSounds* sounds = game ? ConsoleSounds::Of(*game) : nullptr) sounds->Bounce();
}

void CoinObject::SetRewardIndex(int index) {
  // Set before the game is looked up, so a coin without a live game reports the error once and
  // ignores later triggers.
  collisitonDetected = true;
  GameController* game = GameController::ins();
  if (!game) {
    engine::Log::Error("CoinDrop.CoinObject '", Name(), "': there is no live game to pay slot ", index);
    return;
  }
  // Must come first: RewardResults reads the index from this field.
  game->collectedRewardIndex = index;
  game->RewardResults();
}

}  // namespace CoinDrop
