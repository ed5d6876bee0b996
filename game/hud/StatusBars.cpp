#include "game/hud/StatusBars.h"

#include "game/core/AdvancedGameManager.h"
#include "game/hud/HudLinks.h"
#include "game/player/HeroPlayerScript.h"

namespace {

void FillImage(engine::Image* image, float value, float total) {
  if (image) image->SetFillAmount(total != 0 ? value / total : 0.0f);
}

const char* Operation(Vital vital) {
  switch (vital) {
    case Vital::Health:
      return "UpdateHealth";
    case Vital::Stamina:
      return "UpdateStamina";
    case Vital::Fullness:
      return "UpdateHungerUI";
    case Vital::Hydration:
      return "UpdateThirstUI";
  }
  return "UpdateStatusBars";
}

}  // namespace

void StatusBars::Describe(engine::ClassBuilder<StatusBars>& c) {
  c.Field("Image_Health", &StatusBars::Image_Health)
      .Field("Image_Stamina", &StatusBars::Image_Stamina)
      .Field("Image_Hungriness", &StatusBars::Image_Hungriness)
      .Field("Panel_Hungriness", &StatusBars::Panel_Hungriness)
      .Field("Image_Thirst", &StatusBars::Image_Thirst)
      .Field("Panel_Thirst", &StatusBars::Panel_Thirst)
      .Field("Panel_FoodDrink", &StatusBars::Panel_FoodDrink);
}

void StatusBars::Awake() {
  HeroPlayerScript::OnVitalsChanged.Subscribe(this, [this](Vital vital) { Fill(vital); });
}

void StatusBars::Start() { ShowTheRunningBars(); }

void StatusBars::ShowTheRunningBars() {
  AdvancedGameManager* manager = hud::Manager();
  const bool thirst = manager && manager->ThirstActive;
  const bool hunger = manager && manager->HungrinessActive;
  hud::Show(Panel_Thirst.Get(), thirst);
  hud::Show(Panel_Hungriness.Get(), hunger);
  if (!thirst && !hunger) hud::Show(Panel_FoodDrink.Get(), false);
}

void StatusBars::Fill(Vital vital) {
  HeroPlayerScript* hero = hud::Hero(Operation(vital));
  if (!hero) return;
  switch (vital) {
    case Vital::Health:
      FillImage(Image_Health.Get(), hero->Health, hero->TotalHealth);
      break;
    case Vital::Stamina:
      FillImage(Image_Stamina.Get(), hero->Stamina, hero->TotalStamina);
      break;
    case Vital::Fullness:
      FillImage(Image_Hungriness.Get(), hero->Fullness, hero->TotalFullness);
      break;
    case Vital::Hydration:
      FillImage(Image_Thirst.Get(), hero->Hydration, hero->TotalHydration);
      break;
  }
}
