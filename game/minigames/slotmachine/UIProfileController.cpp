/*
 * Fits the balance displays to the live machine once, at start, by walking its symbols in order. A
 * coin or diamond symbol switches on the displays of its type; displays that no symbol reaches
 * keep the state they had.
 */
#include "game/minigames/slotmachine/UIProfileController.h"

#include "engine/core/Log.h"
#include "game/minigames/slotmachine/GameController.h"

namespace SlotMachine {

void UIProfileController::Describe(engine::ClassBuilder<UIProfileController>& c) {
  c.Field("UIProfileElements", &UIProfileController::UIProfileElements);
}

void UIProfileController::Start() {
  const GameController* machine = GameController::ins();
  if (!machine) {
    engine::Log::Error("SlotMachine.UIProfileController on '", Name(), "': there is no live machine");
    return;
  }
  for (std::size_t i = 0; i < machine->SlotTypes.size(); ++i) {
    const RewardEnum category = machine->SlotTypes[i].rewardCategory;
    if (category == RewardEnum::Coin || category == RewardEnum::Diamond) {
      // The profile numbering gives Coin and Diamond the same numbers as the symbols'.
      const auto type = static_cast<ProfileEnum>(category);
      for (const MultiDimensional& element : UIProfileElements)
        if (element.rewardType == type && element.UIElement) element.UIElement->SetActive(true);
    } else if (i < UIProfileElements.size() && UIProfileElements[i].UIElement) {
      // A symbol that pays nothing has no type to search by, so its place in the list picks the
      // display; there may be more symbols than displays.
      UIProfileElements[i].UIElement->SetActive(false);
    }
  }
}

}  // namespace SlotMachine
