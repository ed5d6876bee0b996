#include "game/hud/MoneyCounters.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/AdvancedGameManager.h"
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

void MoneyCounters::Describe(engine::ClassBuilder<MoneyCounters>& c) {
  c.Field("Text_Money", &MoneyCounters::Text_Money)
      .Field("Text_Energy", &MoneyCounters::Text_Energy)
      .Field("Panel_SpendGetNotification", &MoneyCounters::Panel_SpendGetNotification)
      .Field("Text_SpendGetNotification", &MoneyCounters::Text_SpendGetNotification)
      .Field("Panel_SpendEnergyNotification", &MoneyCounters::Panel_SpendEnergyNotification)
      .Field("Text_SpendEnergyNotification", &MoneyCounters::Text_SpendEnergyNotification);
}

// The game never calls the HUD to redraw: it raises its events, and every
// counter alive hears them (the subscriptions end with the component).
void MoneyCounters::Awake() {
  AdvancedGameManager::OnMoneyChanged.Subscribe(this, [this](int amount) {
    UpdateCounters();
    ShowMoneyChange(amount);
  });
  AdvancedGameManager::OnEnergyChanged.Subscribe(this, [this](int amount) {
    UpdateCounters();
    ShowEnergyChange(amount);
  });
}

void MoneyCounters::Start() { UpdateCounters(); }

void MoneyCounters::UpdateCounters() {
  AdvancedGameManager* manager = hud::Manager();
  if (!manager) {
    engine::Log::Error("MoneyCounters on '", Name(), "': no AdvancedGameManager in this scene");
    return;
  }
  manager->UpdatePlayerValues();
  if (engine::Text* money = Text_Money.Get()) money->SetText(std::to_string(manager->playerValues.Money));
  if (engine::Text* energy = Text_Energy.Get()) energy->SetText(std::to_string(manager->playerValues.Energy));
}

void MoneyCounters::ShowMoneyChange(int amount) {
  ShowChange(amount, Panel_SpendGetNotification.Get(), Text_SpendGetNotification.Get(), "Panel_SpendGetNotification");
}

void MoneyCounters::ShowEnergyChange(int amount) {
  ShowChange(amount, Panel_SpendEnergyNotification.Get(), Text_SpendEnergyNotification.Get(),
             "Panel_SpendEnergyNotification");
}
