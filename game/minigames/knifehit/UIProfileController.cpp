/*
 * Start matches each wheel entry's category against the display list and switches the fitting ones
 * on; it reads the live controller, which registers itself in Awake.
 */
#include "game/minigames/knifehit/UIProfileController.h"

#include "engine/core/Log.h"
#include "game/minigames/knifehit/GameController.h"

namespace KnifeHit {

void UIProfileController::Describe(engine::ClassBuilder<UIProfileController>& c) {
  c.Field("UIProfileElements", &UIProfileController::UIProfileElements);
}

void UIProfileController::Start() {
  const GameController* game = GameController::ins();
  if (!game) {
    engine::Log::Error("KnifeHit.UIProfileController on '", Name(), "': there is no live game");
    return;
  }
  for (std::size_t i = 0; i < game->Rewards.size(); ++i) {
    const RewardEnum category = game->Rewards[i].rewardCategory;
    if (category >= RewardEnum::Gold && category <= RewardEnum::Money) {
      for (const MultiDimensional& element : UIProfileElements)
        if (element.rewardType == category && element.UIElement) element.UIElement->SetActive(true);
    } else if (i < UIProfileElements.size() && UIProfileElements[i].UIElement) {
      // An entry that pays nothing has no category to match, so the display at the same position
      // is hidden instead; the size check covers lists of different length.
      UIProfileElements[i].UIElement->SetActive(false);
    }
  }
}

}  // namespace KnifeHit
