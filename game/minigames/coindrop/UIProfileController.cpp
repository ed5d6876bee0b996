/*
 * Start switches on the displays of each category the live game's slots can pay and hides a
 * display for a slot without one, so a live GameController must exist by then; displays no slot
 * concerns keep their scene state.
 */
#include "game/minigames/coindrop/UIProfileController.h"

#include "engine/core/Log.h"
#include "game/minigames/coindrop/GameController.h"

namespace CoinDrop {

void UIProfileController::Describe(engine::ClassBuilder<UIProfileController>& c) {
  c.Field("UIProfileElements", &UIProfileController::UIProfileElements);
}

void UIProfileController::Start() {
  const GameController* game = GameController::ins();
  if (!game) {
    engine::Log::Error("CoinDrop.UIProfileController on '", Name(), "': there is no live game");
    return;
  }
  for (std::size_t i = 0; i < game->RewardSlots.size(); ++i) {
    const RewardEnum category = game->RewardSlots[i].rewardType;
    if (category >= RewardEnum::Gold && category <= RewardEnum::Money) {
      for (const MultiDimensional& element : UIProfileElements)
        if (element.rewardType == category && element.UIElement) element.UIElement->SetActive(true);
    } else if (i < UIProfileElements.size() && UIProfileElements[i].UIElement) {
      // A slot without a paying category has nothing to match a display by, so its position picks
      // the one to hide.
      UIProfileElements[i].UIElement->SetActive(false);
    }
  }
}

}  // namespace CoinDrop
