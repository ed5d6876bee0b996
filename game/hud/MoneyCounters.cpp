/*
 * The counters show balances read from the manager, while the notifications show only the amount
 * they are handed. The two paths are independent: showing a change does not refresh the counters.
 */
#include "game/hud/MoneyCounters.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/core/AdvancedGameManager.h"
#include "game/hud/GameCanvas.h"
#include "game/hud/HudLinks.h"

namespace {

// A zero change leaves text and panel alone but still replays the animation.
void ShowChange(int amount, engine::SceneObject* panel, engine::Text* text, const char* field) {
  if (amount != 0 && text) {
    // to_string writes a minus sign itself, so only gains need a sign added: 200 becomes "+200",
    // -50 becomes "-50".
    text->SetText(amount > 0 ? "+" + std::to_string(amount) : std::to_string(amount));
    if (panel) panel->SetActive(true);
  }
  // Comes last so that, for a real change, the text and the panel are in place when the animation
  // starts.
  hud::PlayDefault(panel, field);
}

}  // namespace

void MoneyCounters::Update() {
  AdvancedGameManager* manager = hud::Manager();
  if (!manager) {
    engine::Log::Error("GameCanvas.UpdateStatus: no AdvancedGameManager in this scene");
    return;
  }
  // Has to run before playerValues is read below, or the counters would show the earlier balances.
  manager->UpdatePlayerValues();
  if (engine::Text* money = _canvas.Text_Money.Get()) money->SetText(std::to_string(manager->playerValues.Money));
  if (engine::Text* energy = _canvas.Text_Energy.Get()) energy->SetText(std::to_string(manager->playerValues.Energy));
}

void MoneyCounters::ShowMoneyChange(int amount) {
  ShowChange(amount, _canvas.Panel_SpendGetNotification.Get(), _canvas.Text_SpendGetNotification.Get(),
             "Panel_SpendGetNotification");
}

void MoneyCounters::ShowEnergyChange(int amount) {
  ShowChange(amount, _canvas.Panel_SpendEnergyNotification.Get(), _canvas.Text_SpendEnergyNotification.Get(),
             "Panel_SpendEnergyNotification");
}
